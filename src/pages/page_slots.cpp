/*
 * Finds, for a slot number, the page it shows and the key that opens it. Both public functions
 * look the number up in one table, whose rows pair a slot with a function that builds its page and
 * with a key combination. A number without a row, such as 2 or 6, is no error: it yields a null
 * page or an empty key sequence. The table holds functions rather than widgets, so no page exists
 * until createSlotPage() is called for it.
 */
#include "pages/page_slots.h"

#include "pages/laporan/barang_masuk_screen.h"
#include "pages/laporan/fast_moving_screen.h"
#include "pages/laporan/laporan_stock_opname_screen.h"
#include "pages/laporan/laporan_stocking.h"
#include "pages/laporan/margin_per_barang_screen.h"
#include "pages/laporan/margin_per_faktur_screen.h"
#include "pages/laporan/penjualan_barang_screen.h"
#include "pages/laporan/penjualan_faktur_screen.h"
#include "pages/laporan/penjualan_kasir_screen.h"
#include "pages/laporan/persediaan_screen.h"
#include "pages/laporan/report_promo_screen.h"
#include "pages/laporan/tambah_stock_screen.h"
#include "pages/master/bank_account_screen.h"
#include "pages/master/barang_screen.h"
#include "pages/master/kategori_screen.h"
#include "pages/master/kondisi_screen.h"
#include "pages/master/lihat_promo_screen.h"
#include "pages/master/promo_screen.h"
#include "pages/master/satuan_screen.h"
#include "pages/master/supplier_screen.h"
#include "pages/ringkasan/ringkasan_screen.h"
#include "pages/transaksi/stock_opname_screen.h"
#include "pages/transaksi/transaksi_screen.h"

#include <QWidget>
#include <algorithm>
#include <array>

namespace
{

// Gives each page class a plain function of one common type, so the table can hold them side by
// side. Page must derive from QWidget and be constructible without arguments.
template <class Page> QWidget *create()
{
    // The page starts without a parent, so whoever receives it owns it until it is put into a
    // widget tree.
    return new Page;
}

struct SlotPage {
    PageSlot slot;
    QWidget *(*create)();
    // Ctrl+1 to Ctrl+0 go to the pages in the order of the menu; a page that is added takes its
    // row here together with its key.
    QKeyCombination shortcut;
};

// The rows follow the keys, not the slot numbers: promo is slot 19 but the seventh row. The lookup
// goes by slot, so rows may change places, while a second row for the same slot would never be
// reached.
const std::array slotPages = {
    SlotPage{PageSlot::supplier, create<SupplierScreen>, Qt::CTRL | Qt::Key_1},
    SlotPage{PageSlot::kategori, create<KategoriScreen>, Qt::CTRL | Qt::Key_2},
    SlotPage{PageSlot::satuan, create<SatuanScreen>, Qt::CTRL | Qt::Key_3},
    SlotPage{PageSlot::barang, create<BarangScreen>, Qt::CTRL | Qt::Key_4},
    SlotPage{PageSlot::kondisi, create<KondisiScreen>, Qt::CTRL | Qt::Key_5},
    SlotPage{PageSlot::bankAccount, create<BankAccountScreen>, Qt::CTRL | Qt::Key_6},
    SlotPage{PageSlot::promo, create<PromoScreen>, Qt::CTRL | Qt::Key_7},
    SlotPage{PageSlot::lihatPromo, create<LihatPromoScreen>, Qt::CTRL | Qt::Key_8},
    SlotPage{PageSlot::transaksi, create<TransaksiScreen>, Qt::CTRL | Qt::Key_9},
    SlotPage{PageSlot::stockOpname, create<StockOpnameScreen>, Qt::CTRL | Qt::Key_0},
    // The reports take Alt with their place in the report menu.
    SlotPage{PageSlot::penjualanFaktur, create<PenjualanFakturScreen>, Qt::ALT | Qt::Key_1},
    SlotPage{PageSlot::penjualanBarang, create<PenjualanBarangScreen>, Qt::ALT | Qt::Key_2},
    SlotPage{PageSlot::bestSeller, create<FastMovingScreen>, Qt::ALT | Qt::Key_3},
    SlotPage{PageSlot::kasirPeriode, create<PenjualanKasirScreen>, Qt::ALT | Qt::Key_4},
    SlotPage{PageSlot::marginPerFaktur, create<MarginPerFakturScreen>, Qt::ALT | Qt::Key_5},
    SlotPage{PageSlot::marginPerBarang, create<MarginPerBarangScreen>, Qt::ALT | Qt::Key_6},
    SlotPage{PageSlot::persediaan, create<PersediaanScreen>, Qt::ALT | Qt::Key_7},
    SlotPage{PageSlot::tambahStock, create<TambahStockScreen>, Qt::ALT | Qt::Key_8},
    SlotPage{PageSlot::tambahBarang, create<BarangMasukScreen>, Qt::ALT | Qt::Key_9},
    SlotPage{PageSlot::laporanStock, create<LaporanStocking>, Qt::ALT | Qt::Key_0},
    // The last two reports come after Alt+0 in the report menu: no digit left for them.
    SlotPage{PageSlot::laporanPromo, create<ReportPromoScreen>, QKeyCombination()},
    SlotPage{PageSlot::laporanStockOpname, create<LaporanStockOpnameScreen>, QKeyCombination()},
    // The summary above the menu: R for "Ringkasan".
    SlotPage{PageSlot::ringkasan, create<RingkasanScreen>, Qt::CTRL | Qt::Key_R},
};

// Searches the table from the top: index 3 stops at the satuan row, index 2 runs to the end and
// gives nullptr. The pointer leads into the constant table, so callers neither free it nor need to
// copy the row.
const SlotPage *find(int index)
{
    const auto found = std::ranges::find_if(
        slotPages, [index](const SlotPage &page) { return slotIndex(page.slot) == index; });
    return found == slotPages.end() ? nullptr : &*found;
}

} // namespace

QWidget *createSlotPage(int index)
{
    const SlotPage *page = find(index);
    return page ? page->create() : nullptr;
}

QKeySequence slotShortcut(int index)
{
    const SlotPage *page = find(index);
    return page ? QKeySequence(page->shortcut) : QKeySequence();
}
