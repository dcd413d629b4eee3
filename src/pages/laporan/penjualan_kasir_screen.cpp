/*
 * Offers one cashier or all of them as the filter of the sales report per day. The choice is sent
 * as a user id, taken from the drop-down at the moment of the request.
 */
#include "pages/laporan/penjualan_kasir_screen.h"

#include "pages/laporan/laporan_penjualan_kasir.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"
#include "provider/report_provider.h"

#include <QVBoxLayout>

PenjualanKasirScreen::PenjualanKasirScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Kasir Periode"), parent)
{
    m_kasir = new CustomDropdown<UsersModel>(QStringLiteral("Kasir"), allCashiers());
    // Lists the entry for all cashiers before the users are asked for, so the preselected entry is
    // also in the list.
    m_kasir->setData({allCashiers()});
    m_kasir->setGetData(Providers::get<AuthProvider>().getDropdown());
    filterColumn()->addWidget(m_kasir);
}

RequestLaporanPenjualanKasirModel PenjualanKasirScreen::request(const ReportPeriod &period) const
{
    // Without a selection the user id of the entry for all cashiers is sent.
    return {period.startDate(), period.endDate(), m_kasir->selectedItem().value_or(allCashiers()).userId};
}

QCoro::Task<std::optional<ReportDocument>> PenjualanKasirScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    const bool answered = co_await reports.getLaporanPendapatanKasir(request(period));
    // The provider's result is read only when the call was answered.
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanPenjualanKasir>(reports.laporanPenjualanKasir(), period);
}
