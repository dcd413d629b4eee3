#pragma once

#include "domain/models/laporan_request_laporan_promo_model.h"
#include "domain/models/promo_model.h"
#include "pages/laporan/report_page.h"
#include "widgets/custom_dropdown.h"

// "Laporan Penjualan Promo": the sales that used one promotion, or any ("-" when none is chosen).
class ReportPromoScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit ReportPromoScreen(QWidget *parent = nullptr);

    CustomDropdown<PromoModel> *kodePromo() const { return m_kodePromo; }
    RequestLaporanPromoModel request(const ReportPeriod &period) const;

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    CustomDropdown<PromoModel> *m_kodePromo;
};
