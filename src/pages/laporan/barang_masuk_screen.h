#pragma once

#include "pages/laporan/report_page.h"

// "Laporan Tambah Barang": the items newly added to the master data, per day of a period.
class BarangMasukScreen : public ReportPage
{
    Q_OBJECT
public:
    explicit BarangMasukScreen(QWidget *parent = nullptr);

protected:
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;
};
