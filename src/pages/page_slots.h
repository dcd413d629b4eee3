#pragma once

#include <QKeySequence>

class QWidget;

// The 25 page slots of the main window, by name: the menu names the slot an entry opens, the
// page area creates the slot's page. Slots 2 and 6 hold no page; they keep the numbering of the
// others.
enum class PageSlot : int {
    supplier = 0,
    kategori = 1,
    satuan = 3,
    barang = 4,
    kondisi = 5,
    bankAccount = 7,
    transaksi = 8,
    penjualanFaktur = 9,
    penjualanBarang = 10,
    bestSeller = 11,
    kasirPeriode = 12,
    marginPerFaktur = 13,
    marginPerBarang = 14,
    persediaan = 15,
    tambahStock = 16,
    tambahBarang = 17,
    laporanStock = 18,
    promo = 19,
    lihatPromo = 20,
    laporanPromo = 21,
    stockOpname = 22,
    laporanStockOpname = 23,
    ringkasan = 24,
};

constexpr int slotIndex(PageSlot slot)
{
    return static_cast<int>(slot);
}

// Creates the page of slot `index` afresh, or nothing for a slot that holds no page (yet).
QWidget *createSlotPage(int index);

// The key that opens slot `index` from anywhere in the main window (shown beside its menu
// entry); empty for a slot without one.
QKeySequence slotShortcut(int index);
