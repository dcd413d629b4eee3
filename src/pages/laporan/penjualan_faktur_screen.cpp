/*
 * Asks for the sales of one invoice, a range of invoices or all of them. choose() keeps the stored
 * filter, the checked radio and the enabled drop-downs in step. filtersReady() and request() both
 * decide by the stored filter, so a new filter type has to be handled in all three.
 */
#include "pages/laporan/penjualan_faktur_screen.h"

#include "domain/services/toast.h"
#include "pages/laporan/laporan_penjualan_faktur.h"
#include "provider/providers.h"
#include "provider/report_provider.h"
#include "provider/service_call.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// Gives nullopt while no invoice is chosen, which filtersReady() tests for and request() can pass
// on as it is.
std::optional<QString> numberOf(const CustomDropdown<FakturModel> *dropdown)
{
    const auto &chosen = dropdown->selectedItem();
    return chosen ? std::optional<QString>(chosen->noTransaksi) : std::nullopt;
}

} // namespace

PenjualanFakturScreen::PenjualanFakturScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Penjualan - No Faktur"), parent)
{
    m_single = new QRadioButton(QStringLiteral("Single Faktur"));
    m_range = new QRadioButton(QStringLiteral("Range Faktur"));
    m_all = new QRadioButton(QStringLiteral("All Faktur"));
    m_nomorFaktur = new CustomDropdown<FakturModel>(QStringLiteral("Nomor Faktur"));
    m_mulaiDari = new CustomDropdown<FakturModel>(QStringLiteral("Mulai Dari"));
    m_sampaiDengan = new CustomDropdown<FakturModel>(QStringLiteral("Sampai Dengan"));

    QVBoxLayout *column = filterColumn();
    column->addWidget(m_single);
    column->addWidget(m_nomorFaktur);
    column->addWidget(m_range);
    column->addWidget(m_mulaiDari);
    column->addWidget(m_sampaiDengan);
    column->addWidget(m_all);

    // Listens to clicked, which Qt does not emit for setChecked(), so the setChecked() in choose()
    // does not call choose() again.
    connect(m_single, &QRadioButton::clicked, this, [this] { choose(FilterType::SingleFaktur); });
    connect(m_range, &QRadioButton::clicked, this, [this] { choose(FilterType::RangeFaktur); });
    connect(m_all, &QRadioButton::clicked, this, [this] { choose(FilterType::All); });
    // Brings the radios and the enabled state of the drop-downs in line with the filter before the
    // page is first shown.
    choose(FilterType::All);
    startDetached(loadInvoices(QPointer<PenjualanFakturScreen>(this)));
}

QRadioButton *PenjualanFakturScreen::radio(FilterType type) const
{
    switch (type) {
    case FilterType::SingleFaktur:
        return m_single;
    case FilterType::RangeFaktur:
        return m_range;
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumeration.
    case FilterType::All:
        break;
    }
    return m_all;
}

void PenjualanFakturScreen::choose(FilterType type)
{
    m_filter = type;
    // Radio buttons under one parent exclude each other, so checking this one unchecks the others.
    radio(type)->setChecked(true);
    m_nomorFaktur->setEnabled(type == FilterType::SingleFaktur);
    m_mulaiDari->setEnabled(type == FilterType::RangeFaktur);
    m_sampaiDengan->setEnabled(type == FilterType::RangeFaktur);
}

LaporanSalesRequestModel PenjualanFakturScreen::request(const ReportPeriod &period) const
{
    // The end date comes first in this model, unlike the requests of the other sales and margin
    // pages; swapping the two would turn the period around.
    LaporanSalesRequestModel request{period.endDate(), period.startDate(), std::nullopt, std::nullopt};
    if (m_filter == FilterType::SingleFaktur) {
        // A single invoice travels in startFaktur alone. Single with F7 gives F7 and nullopt, a
        // range from F3 to F9 gives F3 and F9, and all invoices leave both at nullopt.
        request.startFaktur = numberOf(m_nomorFaktur);
    } else if (m_filter == FilterType::RangeFaktur) {
        request.startFaktur = numberOf(m_mulaiDari);
        request.endFaktur = numberOf(m_sampaiDengan);
    }
    return request;
}

bool PenjualanFakturScreen::filtersReady()
{
    if (m_filter == FilterType::SingleFaktur && !numberOf(m_nomorFaktur)) {
        Toast::error(QStringLiteral("Mohon pilih Nomor Faktur terlebih dahulu"));
        return false;
    }
    // One missing end is enough to refuse the range. The order of the two ends is not compared
    // here.
    if (m_filter == FilterType::RangeFaktur && (!numberOf(m_mulaiDari) || !numberOf(m_sampaiDengan))) {
        Toast::error(QStringLiteral("Mohon pilih faktur Mulai Dari dan Sampai Dengan terlebih dahulu"));
        return false;
    }
    return true;
}

QCoro::Task<std::optional<ReportDocument>> PenjualanFakturScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    const bool answered = co_await reports.getLaporanSales(request(period));
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanPenjualanFaktur>(reports.laporanSales(), period);
}

QCoro::Task<void> PenjualanFakturScreen::loadInvoices(QPointer<PenjualanFakturScreen> self)
{
    std::vector<FakturModel> invoices = co_await Providers::get<ReportProvider>().getDropdownFaktur();
    // The page may have been closed while the list was on its way; its drop-downs are gone with
    // it.
    if (!self) co_return;
    self->m_nomorFaktur->setData(invoices);
    self->m_mulaiDari->setData(invoices);
    // The list is moved only in the last call, because its contents cannot be relied on
    // afterwards.
    self->m_sampaiDengan->setData(std::move(invoices));
}
