#pragma once

#include "domain/models/laporan_faktur_model.h"
#include "domain/models/laporan_sales_request_model.h"
#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"

class QRadioButton;

enum class FilterType { SingleFaktur, RangeFaktur, All };

// "Laporan Penjualan - No Faktur": one invoice, a range of invoices or all of them. The radio
// decides which invoice choices the request carries; choices under another radio stay on screen
// but are not sent.
class PenjualanFakturScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit PenjualanFakturScreen(QWidget *parent = nullptr);

    QRadioButton *radio(FilterType type) const;
    CustomDropdown<FakturModel> *nomorFaktur() const { return m_nomorFaktur; }
    CustomDropdown<FakturModel> *mulaiDari() const { return m_mulaiDari; }
    CustomDropdown<FakturModel> *sampaiDengan() const { return m_sampaiDengan; }

    LaporanSalesRequestModel request(const ReportPeriod &period) const;

protected:
    // A single invoice needs its number, a range both ends; otherwise a toast and nothing is sent.
    bool filtersReady() override;
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    void choose(FilterType type);
    // The invoice list is asked for once and serves the three drop-downs.
    static QCoro::Task<void> loadInvoices(QPointer<PenjualanFakturScreen> self);

    FilterType m_filter = FilterType::All;
    QRadioButton *m_single;
    QRadioButton *m_range;
    QRadioButton *m_all;
    CustomDropdown<FakturModel> *m_nomorFaktur;
    CustomDropdown<FakturModel> *m_mulaiDari;
    CustomDropdown<FakturModel> *m_sampaiDengan;
};
