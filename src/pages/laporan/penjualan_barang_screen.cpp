/*
 * Filters item sales by sub-category, item and kind of report. Callbacks of the drop-downs keep
 * the choices in members, and request() reads only those members, not the widgets. Choosing a
 * sub-category starts takeItems(), which reloads the items and then has showItems() replace the
 * item drop-down.
 */
#include "pages/laporan/penjualan_barang_screen.h"

#include "domain/models/category_codes.h"
#include "pages/laporan/laporan_detail_penjualan_barang.h"
#include "pages/laporan/laporan_rekap_penjualan_barang.h"
#include "provider/category_provider.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/report_provider.h"
#include "provider/service_call.h"
#include "utility/constant.h"

#include <QVBoxLayout>

PenjualanBarangScreen::PenjualanBarangScreen(QWidget *parent)
    : ReportPage(QStringLiteral("Laporan Penjualan - Barang"), parent)
{
    CategoryProvider &categories = Providers::get<CategoryProvider>();
    m_subKategori = new CustomDropdown<KategoriModel>(QStringLiteral("Sub Kategori"));
    m_subKategori->setGetData(categories.getDropdownAll());
    // The reload runs detached and may outlast the page, hence the guarded pointer in place of a
    // bare this.
    m_subKategori->setOnChanged([this](KategoriModel chosen) {
        startDetached(takeItems(QPointer<PenjualanBarangScreen>(this), std::move(chosen)));
    });
    const QStringList kinds = Constant::jenisLaporan();
    // Starts from m_type, so the kind on screen and the kind sent agree before anything is
    // clicked.
    m_jenisLaporan = new CustomDropdown<QString>(QStringLiteral("Jenis Laporan"), m_type,
                                                 [this](QString chosen) { m_type = std::move(chosen); });
    m_jenisLaporan->setData(std::vector<QString>(kinds.begin(), kinds.end()));

    filterColumn()->addWidget(m_subKategori);
    // The first call appends the item drop-down to the column, so its place between the other two
    // comes from being called here. Later calls swap it in place.
    showItems();
    filterColumn()->addWidget(m_jenisLaporan);

    startDetached(categories.getAllSubData());
    startDetached(takeItems(QPointer<PenjualanBarangScreen>(this), std::nullopt));
}

QCoro::Task<void> PenjualanBarangScreen::takeItems(QPointer<PenjualanBarangScreen> self,
                                                   std::optional<KategoriModel> sub)
{
    ItemProvider &items = Providers::get<ItemProvider>();
    co_await items.getAllData();
    // The page may be destroyed during a wait, so this check follows each co_await before self is
    // used again.
    if (!self) co_return;
    QSet<QString> codes;
    if (sub) {
        // An item hangs under the lowest level; a chosen higher level takes every level below it.
        CategoryProvider &categories = Providers::get<CategoryProvider>();
        co_await categories.getAllData();
        if (!self) co_return;
        // For a chosen category A with A1 and A2 below it the set holds all three codes, so an
        // item filed under A2 is listed.
        codes = categoryCodesUnder(categories.list(), sub->kodeKategori);
    }
    // The category, its codes and the items change together after the last wait, so showItems()
    // does not meet a new category with the codes of the old one.
    self->m_sub = std::move(sub);
    self->m_subCodes = std::move(codes);
    self->m_items = items.list();
    self->showItems();
}

void PenjualanBarangScreen::showItems()
{
    std::vector<BarangModel> shown;
    for (const BarangModel &item : m_items)
        if (!m_sub || m_subCodes.contains(item.kodeSubKategori)) shown.push_back(item);
    auto *fresh = new CustomDropdown<BarangModel>(QStringLiteral("Barang"), std::nullopt,
                                                  [this](BarangModel chosen) { m_item = std::move(chosen); });
    fresh->setData(std::move(shown));
    // The new drop-down starts with nothing chosen. Without this reset the request would still
    // carry an item that is no longer shown as chosen.
    m_item.reset();
    if (m_barang) {
        // replaceWidget hands back the layout item of the old widget, which the caller must
        // delete; the widget itself is a separate object and goes on the next line. A pointer
        // taken earlier from barang() is invalid after this.
        delete filterColumn()->replaceWidget(m_barang, fresh);
        delete m_barang;
    } else {
        filterColumn()->addWidget(fresh);
    }
    m_barang = fresh;
}

RequestLaporanSalesItemModel PenjualanBarangScreen::request(const ReportPeriod &period) const
{
    const QString all = QStringLiteral("ALL");
    // Item and category are sent independently: a category without an item gives its code and
    // "ALL" for the barcode, and no choice at all gives "ALL" for both.
    return {period.startDate(), period.endDate(), m_item ? m_item->barcode : all,
            m_sub ? m_sub->kodeKategori : all, m_type};
}

QCoro::Task<std::optional<ReportDocument>> PenjualanBarangScreen::fetchReport(ReportPeriod period)
{
    ReportProvider &reports = Providers::get<ReportProvider>();
    RequestLaporanSalesItemModel sent = request(period);
    // The type is compared before the request is moved away. Any type other than "REKAP" takes the
    // detail path below, and each path reads its own list of the provider.
    if (sent.type == QStringLiteral("REKAP")) {
        const bool answered = co_await reports.getLaporanSalesItemRekap(std::move(sent));
        if (!answered) co_return std::nullopt;
        co_return ReportDocument::of<LaporanRekapPenjualanBarang>(reports.laporanSalesItem(), period);
    }
    const bool answered = co_await reports.getLaporanSalesItemDetail(std::move(sent));
    if (!answered) co_return std::nullopt;
    co_return ReportDocument::of<LaporanDetailPenjualanBarang>(reports.laporanSalesItemDetail(), period);
}
