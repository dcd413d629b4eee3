/*
 * Adds a ranking size and a choice of two ranking criteria to the report page. filtersReady()
 * turns down a size below 1, and fetchReport() sends the filters together with the period and
 * builds the document from the list the provider then holds.
 */
#include "pages/laporan/fast_moving_screen.h"

#include "domain/services/toast.h"
#include "pages/laporan/laporan_fast_moving.h"
#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/report_provider.h"
#include "utility/helper.h"
#include "widgets/custom_form_field.h"

#include <QRadioButton>
#include <QVBoxLayout>

FastMovingScreen::FastMovingScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Stock Best Seller"), parent)
{
    m_rangkingTop =
        new CustomFormField(QStringLiteral("Rangking Top"),
                            {.number = true, .numberKeyboard = true, .width = ScreenUtil::w(150)});
    m_rangkingTop->setText(QStringLiteral("1"));
    m_quantity = new QRadioButton(QStringLiteral("Quantity"));
    m_nilai = new QRadioButton(QStringLiteral("Nilai Penjualan"));
    // setChecked() does not emit clicked(), so this choice has to agree with the initial value of
    // m_by.
    m_quantity->setChecked(true);
    connect(m_quantity, &QRadioButton::clicked, this, [this] { m_by = FilterRangkingBy::QUANTITY; });
    connect(m_nilai, &QRadioButton::clicked, this, [this] { m_by = FilterRangkingBy::NILAI; });

    // Adding both buttons to one layout gives them the same parent, on which Qt relies to keep
    // radio buttons exclusive.
    QVBoxLayout *column = filterColumn();
    column->addWidget(m_rangkingTop);
    column->addWidget(m_quantity);
    column->addWidget(m_nilai);
}

QRadioButton *FastMovingScreen::radio(FilterRangkingBy by) const
{
    return by == FilterRangkingBy::NILAI ? m_nilai : m_quantity;
}

qint64 FastMovingScreen::count() const
{
    // The field refuses digits beyond a 64-bit whole number, so this reads any text it holds.
    return Helper::getNumberOnly(m_rangkingTop->text());
}

RequestLaporanBestSellerModel FastMovingScreen::request(const ReportPeriod &period) const
{
    const QString type =
        m_by == FilterRangkingBy::NILAI ? QStringLiteral("NILAI") : QStringLiteral("QUANTITY");
    return {period.startDate(), period.endDate(), type, count()};
}

bool FastMovingScreen::filtersReady()
{
    // An empty field counts as 0 and is turned down here, while the initial "1" passes.
    if (count() >= 1) return true;
    Toast::error(QStringLiteral("Rangking Top minimal 1"));
    return false;
}

QCoro::Task<std::optional<ReportDocument>> FastMovingScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    // The request is built before the coroutine suspends, so filter changes made during the wait
    // do not affect it.
    const bool answered = co_await reports.getLaporanBestSeller(request(period));
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanFastMoving>(reports.laporanBestSeller(), period);
}
