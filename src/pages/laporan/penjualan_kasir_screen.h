#pragma once

#include "domain/models/laporan_request_laporan_penjualan_kasir_model.h"
#include "domain/models/users_model.h"
#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"

// "Laporan Kasir Periode": the sales of one cashier, or of all ("semua"), per day.
class PenjualanKasirScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit PenjualanKasirScreen(QWidget *parent = nullptr);

    // The entry standing for every cashier, listed first and chosen at the start.
    static UsersModel allCashiers()
    {
        return {QStringLiteral("semua"), QStringLiteral("semua"), QStringLiteral("123")};
    }

    CustomDropdown<UsersModel> *kasir() const { return m_kasir; }
    RequestLaporanPenjualanKasirModel request(const ReportPeriod &period) const;

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    CustomDropdown<UsersModel> *m_kasir;
};
