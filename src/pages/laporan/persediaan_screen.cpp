/*
 * Reports the stock on hand of one sub-category in a chosen sort order. The page has no calendar:
 * the base page calls filtersReady() to insist on a sub-category, and only then does fetchReport()
 * build the request and date the document with today.
 */
#include "pages/laporan/persediaan_screen.h"

#include "domain/services/toast.h"
#include "pages/laporan/laporan_persediaan_barang.h"
#include "platform/screen_util.h"
#include "provider/category_provider.h"
#include "provider/providers.h"
#include "provider/report_provider.h"
#include "utility/helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

// Maps the order to the text sent in the request. Sorting by name leaves the switch and shares the
// final return, so that is also the result for a value outside the enumeration.
QString sortKey(PersediaanFilterBy order)
{
    switch (order) {
    case PersediaanFilterBy::kode_barang:
        return QStringLiteral("kode_barang");
    case PersediaanFilterBy::barcode:
        return QStringLiteral("barcode");
    case PersediaanFilterBy::nama_barang:
        break;
    }
    return QStringLiteral("nama_barang");
}

} // namespace

PersediaanScreen::PersediaanScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Persediaan Barang"), parent, Period::none)
{
    CategoryProvider &categories = Providers::get<CategoryProvider>();
    m_subKategori = new CustomDropdown<KategoriModel>(QStringLiteral("Sub Kategori"));
    // Measured once from the window as it is when the page is made; a later resize does not change
    // this width.
    m_subKategori->setFieldWidth(ScreenUtil::windowSize().width() - ScreenUtil::w(152));
    m_subKategori->setGetData(categories.getDropdownAll());
    // A category added or changed elsewhere shows up here too.
    connect(&categories, &MasterDataNotifier::changed, this,
            [this, &categories] { m_subKategori->setGetData(categories.getDropdownAll()); });

    auto *radios = new QHBoxLayout;
    const std::vector<std::pair<PersediaanFilterBy, QString>> labels = {
        {PersediaanFilterBy::nama_barang, QStringLiteral("Nama Barang")},
        {PersediaanFilterBy::kode_barang, QStringLiteral("Kode Barang")},
        {PersediaanFilterBy::barcode, QStringLiteral("Barcode")},
    };
    for (const auto &[order, label] : labels) {
        auto *button = new QRadioButton(label);
        // The first check follows the default of m_order, so the radio shown and the order sent
        // agree without a click.
        button->setChecked(order == m_order);
        connect(button, &QRadioButton::clicked, this, [this, order] { m_order = order; });
        radios->addWidget(button);
        // Kept for radio(), which looks a button up by its order. The label list has an entry for
        // each of the three orders, so each one finds its button; an order added without a label
        // would give nullptr.
        m_radios.emplace_back(order, button);
    }
    radios->addStretch();

    QVBoxLayout *column = filterColumn();
    column->addWidget(m_subKategori);
    column->addWidget(new QLabel(QStringLiteral("Berdasarkan : ")));
    column->addLayout(radios);
}

QRadioButton *PersediaanScreen::radio(PersediaanFilterBy order) const
{
    for (const auto &[shown, button] : m_radios)
        if (shown == order) return button;
    return nullptr;
}

LaporanPersediaanRequestModel PersediaanScreen::request() const
{
    // Reads through the selection without a check, so a sub-category must be chosen. On the way
    // from the search button filtersReady() sees to that.
    return {m_subKategori->selectedItem()->kodeKategori, sortKey(m_order)};
}

bool PersediaanScreen::filtersReady()
{
    if (m_subKategori->selectedItem()) return true;
    Toast::error(QStringLiteral("Mohon Pilih Sub Kategori"));
    return false;
}

// The period is left unnamed because the base page passes a default one when there is no calendar.
QCoro::Task<std::optional<ReportDocument>> PersediaanScreen::fetchReport(ReportPeriod)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    const bool answered = co_await reports.getLaporanPersediaan(request());
    if (!answered) co_return std::nullopt;
    // The stock as it stands today.
    co_return ReportDocument::of<LaporanPersediaanBarang>(reports.laporanPersediaan(), Helper::getToday());
}
