#pragma once

#include "domain/models/laporan_request_laporan_margin_per_faktur_model.h"
#include "pages/laporan/report_page.h"

// "Laporan Gross Margin Per Faktur": the gross margin of a period, per sales invoice.
class MarginPerFakturScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit MarginPerFakturScreen(QWidget *parent = nullptr);

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;
};
