/*
 * Fixes two contracts of a cart line: the exact JSON text it is written as, and which members its
 * equality compares. Both tests start from the same filled line and change copies of it.
 */
#include "domain/models/cart_barang_model.h"
#include "items/item_samples.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

CartBarangModel line()
{
    CartBarangModel cart;
    // Agrees with the line's other numbers: qty 3 times hargaJual 10000.
    cart.jumlah = 30000;
    cart.qty = 3;
    cart.qtyTersedia = 12;
    cart.kodeSatuan = "PCS";
    cart.hargaJual = 10000;
    cart.kondisi = "RUSAK";
    cart.barcode = "8991";
    cart.noExt = "";
    cart.barangModel = BarangModel::fromJson(itemsamples::itemJson());
    cart.kondisiModel = KondisiModel{"k1", "RUSAK"};
    return cart;
}

TEST(CartBarangModelTest, WritesTheTenKeysInOrderWithAbsentMembersAsNull)
{
    // Comparing dumped text makes the key order part of the check. The empty no_ext stays an empty
    // string, while the three members left unset become null.
    EXPECT_EQ(line().toJson().dump(),
              R"({"barcode":"8991","qty":3,"harga_jual":10000,"kode_satuan":"PCS","kondisi":"RUSAK",)"
              R"("jumlah":30000,"no_ext":"","alasan":null,"kode_supplier":null,"type_tindakan":null})");
    const CartBarangModel sent = line().copyWith("RETUR", "SUP01", "KIRIM SUPPLIER");
    EXPECT_EQ(
        sent.toJson().dump(),
        R"({"barcode":"8991","qty":3,"harga_jual":10000,"kode_satuan":"PCS","kondisi":"RUSAK",)"
        R"("jumlah":30000,"no_ext":"","alasan":"RETUR","kode_supplier":"SUP01","type_tindakan":"KIRIM SUPPLIER"})");
    // The stock is not among the JSON keys, so the copy has to be asked directly.
    EXPECT_EQ(sent.qtyTersedia, 12);
}

TEST(CartBarangModelTest, EqualityIgnoresConditionStockRemarkSupplierAndDelivery)
{
    CartBarangModel other = line().copyWith("X", "SUP02", "KIRIM TOKO");
    other.kondisi = "BAIK";
    other.kondisiModel.reset();
    other.qtyTersedia = 1;
    EXPECT_EQ(line(), other);

    // Each change is made alone on a fresh line, so a member dropped from the comparison fails by
    // itself.
    for (auto change : std::vector<std::function<void(CartBarangModel &)>>{
             [](CartBarangModel &c) { c.jumlah = 1; }, [](CartBarangModel &c) { c.qty = 1; },
             [](CartBarangModel &c) { c.kodeSatuan = "KG"; }, [](CartBarangModel &c) { c.hargaJual = 1; },
             [](CartBarangModel &c) { c.barcode = "x"; }, [](CartBarangModel &c) { c.barangModel.reset(); },
             [](CartBarangModel &c) { c.noExt = "B1"; }}) {
        CartBarangModel changed = line();
        change(changed);
        EXPECT_FALSE(line() == changed);
    }
}

} // namespace
