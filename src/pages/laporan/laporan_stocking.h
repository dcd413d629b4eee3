#pragma once

#include "pages/laporan/report_page.h"

class QMenu;

// "Laporan Gabungan Stock": the damaged goods of a period moved, taken out or written off. Three
// coloured buttons print one report each; "Ekspor Excel" asks which one to export.
class LaporanStocking : public ReportPage
{
    Q_OBJECT
public:
    enum class Kind { mutasi, ambil, waste };

    explicit LaporanStocking(QWidget *parent = nullptr);

    CustomButton *printButton(Kind kind) const;
    // The choice "Ekspor Excel" opens: one entry per report, in the buttons' order.
    QMenu *exportMenu() const { return m_exportMenu; }

protected:
    void exportReport() override;
    QCoro::Task<std::optional<ReportDocument>> fetchReport(ReportPeriod period) override;

private:
    void run(Kind kind, ReportOutput output);

    Kind m_kind = Kind::mutasi;
    std::vector<std::pair<Kind, CustomButton *>> m_printButtons;
    QMenu *m_exportMenu;
};
