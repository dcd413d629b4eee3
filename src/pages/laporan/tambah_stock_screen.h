#pragma once

#include "pages/laporan/report_page.h"

// "Laporan Tambah Stock": the stock deliveries (ADD movements) of a period.
class TambahStockScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit TambahStockScreen(QWidget *parent = nullptr);

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;
};
