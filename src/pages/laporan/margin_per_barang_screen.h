#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/laporan_request_laporan_margin_barang_model.h"
#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"

// "Laporan Gross Margin Per Barang": the gross margin of a period for one item or for all
// ("SEMUA"), per item.
class MarginPerBarangScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit MarginPerBarangScreen(QWidget *parent = nullptr);

    // The entry standing for every item, listed first and chosen at the start. Its members other
    // than barcode and name are fixed placeholders, so every entry made equals the others.
    static BarangModel allItems();

    CustomDropdown<BarangModel> *barang() const { return m_barang; }
    RequestLaporanMarginBarangModel request(const ReportPeriod &period) const;

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    CustomDropdown<BarangModel> *m_barang;
};
