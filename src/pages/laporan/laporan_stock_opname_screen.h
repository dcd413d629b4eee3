#pragma once

#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"
#include "widgets/date_range_picker.h"

#include <QString>
#include <array>

class QCheckBox;
class QRadioButton;

// The orders of the stock-count report: the option's text and the sort text sent for it.
enum class SortBy { kode_barang, nama_barang, waktu };

// "Laporan Stock Opname": one finished count of the chosen range, its locations and an order.
class LaporanStockOpnameScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit LaporanStockOpnameScreen(QWidget *parent = nullptr);

    CustomDropdown<QString> *nomor() const { return m_nomor; }
    QCheckBox *toko() const { return m_toko; }
    QCheckBox *retur() const { return m_retur; }
    QRadioButton *order(SortBy sort) const { return m_orders[size_t(sort)]; }

protected:
    bool choicesComplete() override;
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    void offerNumbersOf(const DateRangeSelection &selection);
    QString filterText() const;

    CustomDropdown<QString> *m_nomor;
    QCheckBox *m_toko;
    QCheckBox *m_retur;
    std::array<QRadioButton *, 3> m_orders{};
    QString m_sortText; // "" until the user chooses an order
};
