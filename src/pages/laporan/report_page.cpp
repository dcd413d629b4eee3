/*
 * The common frame of the report pages: title, optional calendar, a column for the page's own
 * filters, and the search and export buttons. A click leads to search(), which checks the choices
 * and starts run(); run() has the page fetch its document and then prints it or writes it as a
 * sheet. ReportWait accompanies that run with the status text, the overlay and the cancel, and
 * shares one progress object with the printer or exporter.
 */
#include "pages/laporan/report_page.h"

#include "core/theme.h"
#include "domain/client/request_cancel.h"
#include "domain/services/toast.h"
#include "platform/platform.h"
#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/service_call.h"
#include "provider/utility_provider.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/date_range_picker.h"
#include "widgets/text_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// The green spreadsheet programs are known by.
const QColor sheetGreen(0xFF217346);

} // namespace

ReportPage::ReportPage(const QString &title, QWidget *parent, Period period) : QWidget(parent)
{
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Constant::title());
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);

    m_filters = new QVBoxLayout;
    m_filters->setAlignment(Qt::AlignTop);
    auto *filterArea = new QHBoxLayout;
    if (period == Period::picked) {
        m_picker = new DateRangePicker;
        m_picker->setFixedSize(int(ScreenUtil::windowSize().width() * 0.4), int(ScreenUtil::h(250)));
        auto *quick = new QHBoxLayout;
        // Supplies only the names and the number of the buttons. Each click works its range out
        // again and picks it by the same index, so the order of the list must not depend on the
        // date.
        const std::vector<QuickRange> ranges = QuickRange::asOf(Platform::clock().now().date());
        for (size_t i = 0; i < ranges.size(); ++i) {
            auto *button = new TextButton(ranges[i].name, Theme::primary());
            // As of the day of the click: a page may stay open past midnight.
            connect(button, &QPushButton::clicked, m_picker, [picker = m_picker, i] {
                const QuickRange range = QuickRange::asOf(Platform::clock().now().date())[i];
                picker->choose(range.first, range.last);
            });
            quick->addWidget(button);
        }
        quick->addStretch();
        auto *calendar = new QVBoxLayout;
        calendar->addWidget(m_picker);
        calendar->addLayout(quick);
        calendar->addStretch();
        filterArea->addLayout(calendar);
    }
    // The stretch gives the filters the width left beside the calendar, or the full width when
    // there is none.
    filterArea->addLayout(m_filters, 1);

    m_search = new CustomButton(QStringLiteral("Cari Laporan"), Theme::primary());
    m_export = new CustomButton(QStringLiteral("Ekspor Excel"), sheetGreen);
    // Enter presses the focused one, so a report runs from the keyboard alone.
    m_search->setAutoDefault(true);
    m_export->setAutoDefault(true);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    m_buttons->addWidget(m_search);
    m_buttons->addWidget(m_export);
    m_buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(int(ScreenUtil::h(3)));
    layout->addWidget(divider);
    layout->addLayout(filterArea);
    layout->addLayout(m_buttons);
    layout->addStretch();

    connect(m_search, &QPushButton::clicked, this, [this] { search(ReportOutput::document); });
    // Goes through the virtual exportReport(), so a page with several reports can first ask which
    // one to export.
    connect(m_export, &QPushButton::clicked, this, [this] { exportReport(); });
}

void ReportPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Puts the keyboard on the calendar each time the page is shown; a page without a period has
    // none to focus.
    if (m_picker) m_picker->setFocus();
}

void ReportPage::showPeriod(DayRange period)
{
    if (m_picker) m_picker->choose(period.first, period.last);
}

void ReportPage::widenCalendar()
{
    // For pages with a calendar only, since the picker is used without a check.
    m_picker->setFixedWidth(int(ScreenUtil::windowSize().width() - ScreenUtil::w(155)));
}

void ReportPage::search(ReportOutput output)
{
    if (!choicesComplete()) return;
    // A range needs both of its days; a first day alone is no range yet.
    ReportPeriod period;
    if (m_picker) {
        const auto &selection = m_picker->selection();
        // After one click the selection has a first day but no last, and the search stops with the
        // toast. A report of one day needs that day as both first and last.
        if (!selection || !selection->last) {
            Toast::error(QStringLiteral("Mohon pilih range tanggal terlebih dahulu"));
            return;
        }
        period = {selection->first, *selection->last};
    }
    // Comes after the period check, so a user who lacks both a range and a filter sees the message
    // about the range first.
    if (!filtersReady()) return;
    // Detached, so the run can outlast the page; run() gets a guarded pointer and checks it after
    // the fetch.
    startDetached(run(QPointer<ReportPage>(this), period, output));
}

namespace
{

// What the wait of one report tells, with its "Batal", from the fetch until the file is handed
// over; a cancel closes the overlay at once, ends the fetch's exchange and stops the layout or
// the writing at their next step.
class ReportWait
{
public:
    ReportWait() : m_progress(std::make_shared<LayoutProgress>())
    {
        UtilityProvider &utility = Providers::get<UtilityProvider>();
        utility.setStatus(QStringLiteral("Mengambil data…"));
        // Holds the progress by shared pointer and the requests by guarded pointer, not this, so
        // the handler can still be called after the wait has ended.
        utility.offerCancel([progress = m_progress, requests = QPointer<RequestCancel>(&m_requests)] {
            // Set before the requests are cancelled, so that code woken by the cancelled exchange
            // already finds the flag up.
            progress->cancelled = true;
            if (requests) requests->cancel();
            UtilityProvider &utility = Providers::get<UtilityProvider>();
            utility.clearStatus();
            utility.stopLoading();
        });
    }
    // Clears the status on each way out of run(), early returns included.
    ~ReportWait() { Providers::get<UtilityProvider>().clearStatus(); }
    ReportWait(const ReportWait &) = delete;
    ReportWait &operator=(const ReportWait &) = delete;

    const std::shared_ptr<LayoutProgress> &progress() const { return m_progress; }
    RequestCancel *requests() { return &m_requests; }
    bool cancelled() const { return m_progress->cancelled; }

    // The overlay while the file is made, its status following the layout.
    void startMaking(const QString &status)
    {
        UtilityProvider &utility = Providers::get<UtilityProvider>();
        // The value returned is kept so that endMaking() can close this very overlay.
        m_making = utility.startLoading();
        utility.setStatus(status);
    }
    void followLayout()
    {
        // The layout is polled through the shared progress. The check keeps a tick that follows a
        // cancel from writing a status over the cleared one.
        QObject::connect(&m_ticker, &QTimer::timeout, &m_ticker, [progress = m_progress] {
            if (!progress->cancelled) Providers::get<UtilityProvider>().setStatus(layoutStatus(*progress));
        });
        m_ticker.start(100);
    }
    void endMaking()
    {
        // The ticker stops first, so no further tick changes the status once the overlay is
        // closed. After a cancel the handler has already closed the overlay, and closing is
        // skipped here.
        m_ticker.stop();
        if (!cancelled()) Providers::get<UtilityProvider>().stopLoading(m_making);
    }

    static QString layoutStatus(const LayoutProgress &progress)
    {
        const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
        // Shows page 1 while no page is finished yet. Numbers are grouped the Indonesian way, so
        // 1234 reads 1.234.
        const QString page = indonesian.toString(std::max(1, int(progress.pages)));
        // A total of 0 counts as not yet known: 3 pages with total 0 read "Menyusun halaman 3…",
        // and with total 12 "Menyusun halaman 3 dari 12".
        if (!progress.total) return QStringLiteral("Menyusun halaman %1…").arg(page);
        return QStringLiteral("Menyusun halaman %1 dari %2")
            .arg(page, indonesian.toString(int(progress.total)));
    }

private:
    std::shared_ptr<LayoutProgress> m_progress;
    RequestCancel m_requests;
    QTimer m_ticker;
    quint64 m_making = 0;
};

} // namespace

QCoro::Task<void> ReportPage::run(QPointer<ReportPage> self, ReportPeriod period, ReportOutput output)
{
    // Lives in the coroutine's frame, so it stays in place across the waits and is destroyed when
    // the run ends.
    ReportWait wait;
    // The fetch makes its request before it first waits, inside the scope.
    QCoro::Task<std::optional<ReportDocument>> fetching = [&] {
        // Closed when the lambda returns, before the co_await below, so it is not left open while
        // other work runs during the wait.
        RequestCancel::Scope scope(wait.requests());
        return self->fetchReport(period);
    }();
    std::optional<ReportDocument> document = co_await std::move(fetching);
    // Ends the run when the page is gone, the fetch gave no document or the user cancelled. From
    // here on self is not used, so closing the page does not disturb the making of the file.
    if (!self || !document || wait.cancelled()) co_return;
    if (output == ReportOutput::sheet) {
        // Writing a sheet keeps one fixed status; only the printed document has pages to follow.
        wait.startMaking(QStringLiteral("Menulis Excel…"));
        co_await SheetExporter::exportSheet(document->name, std::move(document->sheet), wait.progress());
    } else {
        wait.startMaking(QStringLiteral("Menyusun halaman…"));
        wait.followLayout();
        co_await DocumentPrinter::printAside(document->name, document->landscape, std::move(document->build),
                                             wait.progress());
    }
    wait.endMaking();
}
