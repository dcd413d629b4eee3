#include "pages/laporan/report_page.h"

#include "core/theme.h"
#include "domain/services/toast.h"
#include "platform/screen_util.h"
#include "provider/service_call.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/date_range_picker.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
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
        filterArea->addWidget(m_picker, 0, Qt::AlignTop);
    }
    filterArea->addLayout(m_filters, 1);

    m_search = new CustomButton(QStringLiteral("Cari Laporan"), Theme::primary());
    m_export = new CustomButton(QStringLiteral("Ekspor Excel"), sheetGreen);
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
    connect(m_export, &QPushButton::clicked, this, [this] { exportReport(); });
}

void ReportPage::widenCalendar()
{
    m_picker->setFixedWidth(int(ScreenUtil::windowSize().width() - ScreenUtil::w(155)));
}

void ReportPage::search(ReportOutput output)
{
    if (!choicesComplete()) return;
    // A range needs both of its days; a first day alone is no range yet.
    ReportPeriod period;
    if (m_picker) {
        const auto &selection = m_picker->selection();
        if (!selection || !selection->last) {
            Toast::error(QStringLiteral("Mohon pilih range tanggal terlebih dahulu"));
            return;
        }
        period = {selection->first, *selection->last};
    }
    if (!filtersReady()) return;
    startDetached(run(QPointer<ReportPage>(this), period, output));
}

QCoro::Task<void> ReportPage::run(QPointer<ReportPage> self, ReportPeriod period, ReportOutput output)
{
    std::optional<ReportDocument> document = co_await self->fetchReport(period);
    if (!self || !document) co_return;
    if (output == ReportOutput::sheet)
        co_await SheetExporter::exportSheet(document->name, std::move(document->sheet));
    else
        co_await DocumentPrinter::print(document->name, document->landscape, std::move(document->build));
}
