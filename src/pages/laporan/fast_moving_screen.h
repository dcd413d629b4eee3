#pragma once

#include "domain/models/laporan_request_laporan_best_seller_model.h"
#include "pages/laporan/report_page.h"

class CustomFormField;
class QRadioButton;

// What the best sellers are ranked by; sent as "QUANTITY" or "NILAI".
enum class FilterRangkingBy { QUANTITY, NILAI };

// "Laporan Stock Best Seller": the top items of a period by quantity sold or by sales value.
class FastMovingScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit FastMovingScreen(QWidget *parent = nullptr);

    CustomFormField *rangkingTop() const { return m_rangkingTop; }
    QRadioButton *radio(FilterRangkingBy by) const;
    RequestLaporanBestSellerModel request(const ReportPeriod &period) const;

protected:
    // At least one item must be asked for.
    bool filtersReady() override;
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    // The field read by its digits, 0 when it holds none.
    qint64 count() const;

    FilterRangkingBy m_by = FilterRangkingBy::QUANTITY;
    CustomFormField *m_rangkingTop;
    QRadioButton *m_quantity;
    QRadioButton *m_nilai;
};
