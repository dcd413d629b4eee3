/*
 * Holds the fixed table of stock movements and finds an entry by its code.
 */
#include "pages/transaksi/transaksi_kind.h"

const std::array<TransaksiKind, 4> &TransaksiKind::all()
{
    // Built on the first call and kept until the program ends, so pointers to its entries stay
    // valid and can be compared by address.
    static const std::array<TransaksiKind, 4> kinds = {
        TransaksiKind{"ADD", "Tambah Stock Toko", ":/assets/tambah_ke_toko.png", "BUKTI TAMBAH STOCK BARANG",
                      &TransactionProvider::getInvoiceAddItem, false},
        TransaksiKind{"RETUR", "Mutasi Barang Rusak", ":/assets/toko_ke_return.png", "BUKTI BARANG RUSAK",
                      &TransactionProvider::getInvoiceMutationItem, false},
        TransaksiKind{"TAKE", "Ambil Barang Rusak", ":/assets/return_ke_toko.png", "BUKTI AMBIL BARANG RUSAK",
                      &TransactionProvider::getInvoiceMTakeItem, true},
        TransaksiKind{"WASTE", "Waste Barang Rusak", ":/assets/waste-item.png", "BUKTI WASTE BARANG RUSAK",
                      &TransactionProvider::getInvoiceWasteItem, true},
    };
    return kinds;
}

// The match is exact, case included: "TAKE" gives the third entry, "take" or an empty code gives
// nullptr, which the caller must test for.
const TransaksiKind *TransaksiKind::byCode(const QString &code)
{
    for (const TransaksiKind &kind : all())
        if (kind.code == code) return &kind;
    return nullptr;
}
