/*
 * Fetches the gross margin per invoice for the chosen period, which is the only filter of this
 * page.
 */
#include "pages/laporan/margin_per_faktur_screen.h"

#include "pages/laporan/laporan_margin_per_faktur.h"
#include "provider/providers.h"
#include "provider/report_provider.h"

MarginPerFakturScreen::MarginPerFakturScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Gross Margin Per Faktur"), parent)
{
    // Uses the date picker without checking for it, so this page has to keep a picked period.
    widenCalendar();
}

QCoro::Task<std::optional<ReportDocument>> MarginPerFakturScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    // A named value, not a braced temporary inside the co_await, which GCC destroys twice.
    RequestLaporanMarginPerFakturModel request{period.startDate(), period.endDate()};
    const bool answered = co_await reports.getLaporanMarginFaktur(std::move(request));
    // No answer gives no document, and the provider's list is left unread.
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanMarginPerFaktur>(reports.laporanMarginPerFaktur(), period);
}
