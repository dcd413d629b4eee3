#include "pages/page_slots.h"

#include "pages/laporan/penjualan_barang_screen.h"
#include "pages/laporan/penjualan_faktur_screen.h"
#include "pages/laporan/penjualan_kasir_screen.h"
#include "pages/master/bank_account_screen.h"
#include "pages/master/barang_screen.h"
#include "pages/master/kategori_screen.h"
#include "pages/master/kondisi_screen.h"
#include "pages/master/satuan_screen.h"
#include "pages/master/supplier_screen.h"

#include <QWidget>

QWidget *createSlotPage(int index)
{
    switch (index) {
    case 0:
        return new SupplierScreen;
    case 1:
        return new KategoriScreen;
    case 3:
        return new SatuanScreen;
    case 4:
        return new BarangScreen;
    case 5:
        return new KondisiScreen;
    case 7:
        return new BankAccountScreen;
    case 9:
        return new PenjualanFakturScreen;
    case 10:
        return new PenjualanBarangScreen;
    case 12:
        return new PenjualanKasirScreen;
    default:
        return nullptr;
    }
}
