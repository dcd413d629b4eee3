#pragma once

#include "domain/models/day_range.h"
#include "domain/services/report/summary_periods.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class BarChart;
class QLabel;
class SummaryTile;
enum class PageSlot : int;

// "Ringkasan": the shop at a glance. Tiles with today's and this month's takings, invoices and
// gross margin beside the period before, the items out of stock, whether a count runs and the
// promotions about to end; charts of the last 30 days' takings, the 10 best sellers and the
// takings per cashier this month. Every figure is a sum over the answers of the report, count
// and promotion calls the other pages make.
//
// The parts load side by side without the loading overlay, each showing its own loading and
// failure. F5 loads them again, and so does a booking, a finished count or a changed promotion.
// A tile or a bar opens the page behind it, a report with its period picked.
class RingkasanScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Tile {
        salesToday,
        invoicesToday,
        marginToday,
        outOfStock,
        stockCount,
        salesMonth,
        invoicesMonth,
        marginMonth,
        promosEnding,
    };
    static constexpr int tileCount = 9;
    static constexpr int bestSellerCount = 10;

    explicit RingkasanScreen(QWidget *parent = nullptr);

    // Loads every part again, dropping answers still on their way.
    void reload();

    SummaryTile *tile(Tile which) const { return m_tiles[size_t(which)]; }
    BarChart *dailyChart() const { return m_daily; }
    BarChart *bestSellerChart() const { return m_bestSellers; }
    BarChart *cashierChart() const { return m_cashiers; }
    // No call of the last load is still on its way.
    bool isLoaded() const { return m_pending == 0; }

signals:
    // The last call of a load has ended: every part shows its figures or its failure.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One load's calls; each ignores its answer when the page is gone or a newer load began.
    static QCoro::Task<void> loadSales(QPointer<RingkasanScreen> self, quint64 load, SummaryPeriods periods);
    static QCoro::Task<void> loadInvoices(QPointer<RingkasanScreen> self, quint64 load,
                                          SummaryPeriods periods);
    static QCoro::Task<void> loadBestSellers(QPointer<RingkasanScreen> self, quint64 load,
                                             SummaryPeriods periods);
    static QCoro::Task<void> loadStock(QPointer<RingkasanScreen> self, quint64 load);
    static QCoro::Task<void> loadCount(QPointer<RingkasanScreen> self, quint64 load);
    static QCoro::Task<void> loadPromos(QPointer<RingkasanScreen> self, quint64 load, SummaryPeriods periods);
    // Whether an answer of `load` still belongs on the page.
    static bool current(const QPointer<RingkasanScreen> &self, quint64 load);
    void partLoaded();

    QWidget *buildTiles();
    QWidget *buildCharts();
    // Shows `slot`'s page, a report with `period` picked.
    void open(PageSlot slot, std::optional<DayRange> period = std::nullopt);

    std::array<SummaryTile *, tileCount> m_tiles{};
    BarChart *m_daily = nullptr;
    BarChart *m_bestSellers = nullptr;
    BarChart *m_cashiers = nullptr;
    QLabel *m_updated = nullptr;
    SummaryPeriods m_periods;
    quint64 m_load = 0;
    int m_pending = 0;
};
