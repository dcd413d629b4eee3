/*
 * Offers three return reports on one page, each with its own print button and its own entry in an
 * export menu. Both paths go through run, which notes the kind before starting the search; the
 * fetch then reads that kind to choose the request and the document type. The kind is therefore
 * shared state that has to be set first.
 */
#include "pages/laporan/laporan_stocking.h"

#include "core/theme.h"
#include "domain/models/laporan_request_date_model.h"
#include "pages/laporan/laporan_gabungan_stocking.h"
#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/report_provider.h"
#include "widgets/custom_button.h"

#include <QHBoxLayout>
#include <QMenu>

namespace
{

// What the page needs to show one report: the button with its colour and the menu entry, both
// leading to the same kind.
struct Report {
    LaporanStocking::Kind kind;
    QString button;
    QColor colour;
    QString entry; // in the export choice
};

// Built on the first call and kept from then on, so the theme colour is the one in force at that
// moment and not at program start. The order here is the order of the buttons and the menu
// entries.
const std::vector<Report> &reports()
{
    static const std::vector<Report> all = {
        {LaporanStocking::Kind::mutasi, QStringLiteral("Cetak Mutasi Retur"), Theme::primary(),
         QStringLiteral("Mutasi Retur")},
        {LaporanStocking::Kind::ambil, QStringLiteral("Cetak Ambil Retur"), QColor(0xFF673AB7),
         QStringLiteral("Ambil Retur")},
        {LaporanStocking::Kind::waste, QStringLiteral("Cetak Waste Retur"), QColor(0xFF4CAF50),
         QStringLiteral("Waste Retur")},
    };
    return all;
}

} // namespace

LaporanStocking::LaporanStocking(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Gabungan Stock"), parent)
{
    widenCalendar();
    // The three print buttons stand where "Cari Laporan" stands on the other reports.
    searchButton()->hide();
    m_exportMenu = new QMenu(this);
    // An equal share of the window width after a scaled 155 is taken off: with 1055 wide and a
    // scale of 1, each button gets 300. It is computed once, so a later resize does not change it.
    const double third = (ScreenUtil::windowSize().width() - ScreenUtil::w(155)) / 3;
    // A hidden widget keeps its place in the layout, so its index can still be used. If it is 0,
    // the new buttons go to 0, 1 and 2 and the hidden one moves on to 3.
    int place = buttonRow()->indexOf(searchButton());
    for (const Report &report : reports()) {
        auto *button = new CustomButton(report.button, report.colour);
        button->setButtonWidth(third);
        // The kind is copied into the lambda, so the click does not depend on the loop variable.
        connect(button, &QPushButton::clicked, this,
                [this, kind = report.kind] { run(kind, ReportOutput::document); });
        buttonRow()->insertWidget(place++, button);
        m_printButtons.emplace_back(report.kind, button);
        connect(m_exportMenu->addAction(report.entry), &QAction::triggered, this,
                [this, kind = report.kind] { run(kind, ReportOutput::sheet); });
    }
}

// Searches the pairs stored by the constructor and returns null for a kind that has no button.
CustomButton *LaporanStocking::printButton(Kind kind) const
{
    for (const auto &[shown, button] : m_printButtons)
        if (shown == kind) return button;
    return nullptr;
}

// Only opens the menu under the export button and returns at once; the export starts when an entry
// is triggered.
void LaporanStocking::exportReport()
{
    m_exportMenu->popup(exportButton()->mapToGlobal(exportButton()->rect().bottomLeft()));
}

// The kind must be stored before search is called, because fetchReport takes no kind and reads
// m_kind instead.
void LaporanStocking::run(Kind kind, ReportOutput output)
{
    m_kind = kind;
    search(output);
}

QCoro::Task<std::optional<ReportDocument>> LaporanStocking::fetchReport(ReportPeriod period)
{
    // The three reports share one list in the state holder: each print takes it right after its
    // own request has filled it.
    ReportProvider &reports = Providers::get<ReportProvider>();
    // Lives in the coroutine frame and so stays valid while a request is awaited.
    const LaporanRequestDateModel request{period.startDate(), period.endDate()};
    // The kind is read before the first suspension, so a choice made during the wait does not
    // change which document this call builds.
    switch (m_kind) {
    case Kind::mutasi:
        if (!co_await reports.getLaporanMutasiStock(request)) co_return std::nullopt;
        co_return ReportDocument::of<MutasiRetur>(reports.laporanGabunganStocking(), period);
    case Kind::ambil:
        if (!co_await reports.getLaporanTakeItem(request)) co_return std::nullopt;
        co_return ReportDocument::of<AmbilRetur>(reports.laporanGabunganStocking(), period);
    // Leaves the switch for the code below it, so the function ends in a co_return on this path
    // too, also for a value outside the three cases.
    case Kind::waste:
        break;
    }
    if (!co_await reports.getLaporanWasteBarang(request)) co_return std::nullopt;
    co_return ReportDocument::of<WasteRetur>(reports.laporanGabunganStocking(), period);
}
