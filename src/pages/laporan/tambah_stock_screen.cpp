/*
 * Runs the stock-delivery report with the period as its only input: the two dates go out as a
 * request, and the records the provider then holds become the document.
 */
#include "pages/laporan/tambah_stock_screen.h"

#include "domain/models/laporan_request_date_model.h"
#include "pages/laporan/laporan_tambah_stock.h"
#include "provider/providers.h"
#include "provider/report_provider.h"

TambahStockScreen::TambahStockScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Tambah Stock"), parent)
{
    // No filters are added, so the calendar takes the width of the empty column.
    widenCalendar();
}

QCoro::Task<std::optional<ReportDocument>> TambahStockScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    // A named value, not a braced temporary inside the co_await, which GCC destroys twice.
    LaporanRequestDateModel request{period.startDate(), period.endDate()};
    const bool answered = co_await reports.getLaporanTambahStock(std::move(request));
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanTambahStock>(reports.laporanTambahStock(), period);
}
