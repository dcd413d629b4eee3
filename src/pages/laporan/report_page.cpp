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

ReportPage::ReportPage(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Constant::title());
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);

    m_picker = new DateRangePicker;
    m_picker->setFixedSize(int(ScreenUtil::windowSize().width() * 0.4), int(ScreenUtil::h(250)));
    m_filters = new QVBoxLayout;
    m_filters->setAlignment(Qt::AlignTop);
    auto *filterArea = new QHBoxLayout;
    filterArea->addWidget(m_picker, 0, Qt::AlignTop);
    filterArea->addLayout(m_filters, 1);

    m_search = new CustomButton(QStringLiteral("Cari Laporan"), Theme::primary());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_search);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(int(ScreenUtil::h(3)));
    layout->addWidget(divider);
    layout->addLayout(filterArea);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_search, &QPushButton::clicked, this, &ReportPage::search);
}

void ReportPage::search()
{
    if (!choicesComplete()) return;
    // A range needs both of its days; a first day alone is no range yet.
    const auto &selection = m_picker->selection();
    if (!selection || !selection->last) {
        Toast::error(QStringLiteral("Mohon pilih range tanggal terlebih dahulu"));
        return;
    }
    startDetached(run(QPointer<ReportPage>(this), ReportPeriod{selection->first, *selection->last}));
}

QCoro::Task<void> ReportPage::run(QPointer<ReportPage> self, ReportPeriod period)
{
    std::optional<ReportDocument> document = co_await self->fetchReport(period);
    if (!self || !document) co_return;
    co_await DocumentPrinter::print(document->name, document->landscape, std::move(document->build));
}
