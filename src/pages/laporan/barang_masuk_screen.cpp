/*
 * Fetches the items added within a period and hands them to the base page as a document. The
 * period comes in as an argument, and the provider keeps the fetched list.
 */
#include "pages/laporan/barang_masuk_screen.h"

#include "domain/models/laporan_request_date_model.h"
#include "pages/laporan/laporan_tambah_barang.h"
#include "provider/providers.h"
#include "provider/report_provider.h"

BarangMasukScreen::BarangMasukScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Tambah Barang"), parent)
{
    widenCalendar();
}

QCoro::Task<std::optional<ReportDocument>> BarangMasukScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    // A named value, not a braced temporary inside the co_await, which GCC destroys twice.
    LaporanRequestDateModel request{period.startDate(), period.endDate()};
    const bool answered = co_await reports.getLaporanTambahBarang(std::move(request));
    // An empty optional means no document; the provider's list is read only after a positive
    // answer.
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanTambahBarang>(reports.laporanTambahBarang(), period);
}
