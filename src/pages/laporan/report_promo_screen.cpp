/*
 * Adds a promotion drop-down to the shared report page and, on a search, turns the period and the
 * chosen promotion into a request, awaits the provider and wraps its records as a document.
 */
#include "pages/laporan/report_promo_screen.h"

#include "pages/laporan/laporan_promo.h"
#include "provider/promo_provider.h"
#include "provider/providers.h"
#include "provider/report_provider.h"

#include <QVBoxLayout>

ReportPromoScreen::ReportPromoScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Penjualan Promo"), parent)
{
    m_kodePromo = new CustomDropdown<PromoModel>(QStringLiteral("Kode Promo"));
    m_kodePromo->setGetData(Providers::get<PromoProvider>().getDropdown());
    filterColumn()->addWidget(m_kodePromo);
}

RequestLaporanPromoModel ReportPromoScreen::request(const ReportPeriod &period) const
{
    const std::optional<PromoModel> &chosen = m_kodePromo->selectedItem();
    return {period.startDate(), period.endDate(), chosen ? chosen->kodePromo : QStringLiteral("-")};
}

QCoro::Task<std::optional<ReportDocument>> ReportPromoScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    // The request is built before the coroutine can suspend, since the page may be closed during
    // the wait; afterwards only the provider and the coroutine's own period are used.
    const bool answered = co_await reports.getLaporanPromo(request(period));
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanPromo>(reports.laporanPromo(), period);
}
