#include "pages/list_menu_lite.h"

const std::vector<MenuModel> &listMenuLite()
{
    static const std::vector<MenuModel> menu = {
        {QStringLiteral("Master"), QStringLiteral("Master data Menu"), std::nullopt,
         std::vector<SubMenuModel>{
             {QStringLiteral("Data Supplier"), 0},
             {QStringLiteral("Data Kategori"), 1},
             {QStringLiteral("Data Satuan"), 3},
             {QStringLiteral("Data Barang"), 4},
             {QStringLiteral("Data Kondisi"), 5},
             {QStringLiteral("Data Rekening"), 7},
             {QStringLiteral("Data Promo"), 19},
             {QStringLiteral("Lihat Data Promo"), 20},
         }},
        {QStringLiteral("Transaksi"), QStringLiteral("Tambah, Mutasi, Ambil, Waste Retur"), 8, std::nullopt},
        {QStringLiteral("Stock Opname"), QStringLiteral("Adjust Stock System Dengan Stock Opname"), 22,
         std::nullopt},
        {QStringLiteral("Laporan"), QStringLiteral("Laporan Semua Macam Transaksi"), std::nullopt,
         std::vector<SubMenuModel>{
             {QStringLiteral("Laporan Penjualan Faktur"), 9},
             {QStringLiteral("Laporan Penjualan Barang"), 10},
             {QStringLiteral("Laporan Best Seller"), 11},
             {QStringLiteral("Laporan Kasir Periode"), 12},
             {QStringLiteral("Laporan Gross Margin Per Faktur"), 13},
             {QStringLiteral("Laporan Gross Margin Per Barang"), 14},
             {QStringLiteral("Laporan Persediaan"), 15},
             {QStringLiteral("Laporan Tambah Stock"), 16},
             {QStringLiteral("Laporan Tambah Barang"), 17},
             {QStringLiteral("Laporan Stock"), 18},
             {QStringLiteral("Laporan Promo"), 21},
             {QStringLiteral("Laporan Stock Opname"), 23},
         }},
        {QStringLiteral("Keluar Program"), QStringLiteral("Tutup program yang sedang berjalan"), std::nullopt,
         std::nullopt},
    };
    return menu;
}
