/*
 * Holds the menu as one fixed list and looks page titles up in it. An entry carries either a page
 * slot of its own or a list of sub-entries with a slot each; the closing entry has neither.
 * menuTitle() searches the list that the menu is described by, so renaming an entry here changes
 * both.
 */
#include "pages/list_menu_lite.h"

#include "pages/page_slots.h"

const std::vector<MenuModel> &listMenuLite()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs. In each entry the third value is the slot and the fourth the
    // submenu, with nullopt for the one it lacks.
    static const std::vector<MenuModel> menu = {
        {QStringLiteral("Ringkasan"), QStringLiteral("Keadaan Toko Sekilas Dengan Grafik"),
         slotIndex(PageSlot::ringkasan), std::nullopt},
        {QStringLiteral("Master"), QStringLiteral("Master data Menu"), std::nullopt,
         std::vector<SubMenuModel>{
             {QStringLiteral("Data Supplier"), slotIndex(PageSlot::supplier)},
             {QStringLiteral("Data Kategori"), slotIndex(PageSlot::kategori)},
             {QStringLiteral("Data Satuan"), slotIndex(PageSlot::satuan)},
             {QStringLiteral("Data Barang"), slotIndex(PageSlot::barang)},
             {QStringLiteral("Data Kondisi"), slotIndex(PageSlot::kondisi)},
             {QStringLiteral("Data Rekening"), slotIndex(PageSlot::bankAccount)},
             {QStringLiteral("Data Promo"), slotIndex(PageSlot::promo)},
             {QStringLiteral("Lihat Data Promo"), slotIndex(PageSlot::lihatPromo)},
         }},
        {QStringLiteral("Transaksi"), QStringLiteral("Tambah, Mutasi, Ambil, Waste Retur"),
         slotIndex(PageSlot::transaksi), std::nullopt},
        {QStringLiteral("Stock Opname"), QStringLiteral("Adjust Stock System Dengan Stock Opname"),
         slotIndex(PageSlot::stockOpname), std::nullopt},
        {QStringLiteral("Laporan"), QStringLiteral("Laporan Semua Macam Transaksi"), std::nullopt,
         std::vector<SubMenuModel>{
             {QStringLiteral("Laporan Penjualan Faktur"), slotIndex(PageSlot::penjualanFaktur)},
             {QStringLiteral("Laporan Penjualan Barang"), slotIndex(PageSlot::penjualanBarang)},
             {QStringLiteral("Laporan Best Seller"), slotIndex(PageSlot::bestSeller)},
             {QStringLiteral("Laporan Kasir Periode"), slotIndex(PageSlot::kasirPeriode)},
             {QStringLiteral("Laporan Gross Margin Per Faktur"), slotIndex(PageSlot::marginPerFaktur)},
             {QStringLiteral("Laporan Gross Margin Per Barang"), slotIndex(PageSlot::marginPerBarang)},
             {QStringLiteral("Laporan Persediaan"), slotIndex(PageSlot::persediaan)},
             {QStringLiteral("Laporan Tambah Stock"), slotIndex(PageSlot::tambahStock)},
             {QStringLiteral("Laporan Tambah Barang"), slotIndex(PageSlot::tambahBarang)},
             {QStringLiteral("Laporan Stock"), slotIndex(PageSlot::laporanStock)},
             {QStringLiteral("Laporan Promo"), slotIndex(PageSlot::laporanPromo)},
             {QStringLiteral("Laporan Stock Opname"), slotIndex(PageSlot::laporanStockOpname)},
         }},
        {QStringLiteral("Keluar Program"), QStringLiteral("Tutup program yang sedang berjalan"), std::nullopt,
         std::nullopt},
    };
    return menu;
}

QString menuTitle(int index)
{
    for (const MenuModel &entry : listMenuLite()) {
        // An entry without a slot holds an empty optional, which equals no number, so "Master",
        // "Laporan" and "Keluar Program" are passed over here. For the slot of "Data Barang" the
        // match comes from the fourth sub-entry of "Master".
        if (entry.index == index) return entry.title;
        // value_or() answers a copy of the submenu, or an empty list when there is none, and the
        // loop keeps that copy alive until it ends.
        for (const SubMenuModel &sub : entry.submenu.value_or(std::vector<SubMenuModel>{}))
            if (sub.index == index) return sub.title;
    }
    return {};
}
