/*
 * Offers one item or all of them as the filter of the gross margin report. The choice travels as a
 * barcode: request() reads it from the drop-down, and fetchReport() sends it and builds the
 * document from what the provider then holds.
 */
#include "pages/laporan/margin_per_barang_screen.h"

#include "pages/laporan/laporan_margin_per_barang.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/report_provider.h"

#include <QVBoxLayout>

MarginPerBarangScreen::MarginPerBarangScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Gross Margin Per Barang"), parent)
{
    m_barang = new CustomDropdown<BarangModel>(QStringLiteral("Barang"), allItems());
    // Puts the "SEMUA" entry in the list as well as in the selection, before the items are asked
    // for.
    m_barang->setData({allItems()});
    m_barang->setGetData(Providers::get<ItemProvider>().getDropdown());
    filterColumn()->addWidget(m_barang);
}

BarangModel MarginPerBarangScreen::allItems()
{
    BarangModel all;
    all.id = QStringLiteral("SEMUA");
    all.kodeBarang = QStringLiteral("SEMUA");
    all.barcode = QStringLiteral("SEMUA");
    all.namaBarang = QStringLiteral("SEMUA");
    return all;
}

RequestLaporanMarginBarangModel MarginPerBarangScreen::request(const ReportPeriod &period) const
{
    // With nothing selected the request falls back to the barcode "SEMUA", so it is never sent
    // without one.
    return {period.startDate(), period.endDate(), m_barang->selectedItem().value_or(allItems()).barcode};
}

QCoro::Task<std::optional<ReportDocument>> MarginPerBarangScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    const bool answered = co_await reports.getLaporanMarginBarang(request(period));
    // The provider's list is read only after a positive answer; nullopt makes the caller stop
    // without a document.
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanMarginPerBarang>(reports.laporanMarginBarang(), period);
}
