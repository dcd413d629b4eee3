// The rules of a stock movement's lines, without a widget: what the page shows and the state
// holder sends is made here.
#include "items/item_samples.h"

#include "domain/transaction/stock_movement_cart.h"
#include "utility/quantity_limit.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

using Refusal = StockMovementCart::Refusal;

// Starts from the shared sample item and overrides the fields the cart rules depend on. The
// barcode is repeated in the name, so A1 becomes "SABUN A1" and a receipt line can be traced to
// its item.
BarangModel record(const QString &barcode, qint64 stock, qint64 price = 2500)
{
    BarangModel item = BarangModel::fromJson(itemsamples::itemJson());
    item.barcode = barcode;
    item.namaBarang = "SABUN " + barcode;
    item.kodeSatuan = "PCS";
    item.qty = stock;
    item.hargaJual = price;
    return item;
}

const KondisiModel rusak{"k1", "RUSAK"};

TEST(StockMovementCartTest, LinesAreCheckedInOrderAgainstTheRecordsStockAndTheLimit)
{
    // One entry per row, each tried on its own. The bool after the name says whether the cart
    // moves existing stock and so is bound by it; the bool after the price says whether a
    // condition is given. An empty refusal means the line is accepted. The "zero" row lacks a
    // condition as well, yet expects zeroQuantity, which pins the quantity check before the
    // condition check. In the last row the price is 2^62, so two pieces make 2^63, one more than a
    // qint64 holds.
    const struct {
        const char *what;
        bool movesExistingStock;
        BarangModel item;
        qint64 qty;
        qint64 price;
        bool kondisi;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"zero", true, record("A1", 12), 0, 2500, false, Refusal::zeroQuantity},
        {"a scanned barcode as quantity", false, record("A1", 12), 8990001000003, 1, true,
         Refusal::aboveLimit},
        {"one above the limit", false, record("A1", 12), QuantityLimit::max + 1, 1, true,
         Refusal::aboveLimit},
        {"the limit itself", false, record("A1", 12), QuantityLimit::max, 1, false, std::nullopt},
        {"no condition", true, record("A1", 12), 3, 2500, false, Refusal::noCondition},
        {"above the stock", true, record("A1", 12), 13, 2500, true, Refusal::aboveAvailable},
        {"the whole stock", true, record("A1", 12), 12, 2500, true, std::nullopt},
        {"adding stock is not bound by it", false, record("A1", 12), 13, 2500, false, std::nullopt},
        {"a negative stock leaves nothing", true, record("A1", -4), 1, 2500, true, Refusal::aboveAvailable},
        {"no barcode", false, record("", 9), 1, 700, false, Refusal::noBarcode},
        {"an amount beyond 64 bits", false, record("A1", 9), 2, std::numeric_limits<qint64>::max() / 2 + 1,
         false, Refusal::amountTooLarge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new cart for each row, so no earlier line uses up stock or adds to the totals.
        StockMovementCart cart(c.movesExistingStock);
        const auto refusal = cart.add({.item = c.item,
                                       .qty = c.qty,
                                       .price = c.price,
                                       .kondisi = c.kondisi ? std::optional(rusak) : std::nullopt,
                                       .noExt = "BON-1"});
        EXPECT_EQ(refusal, c.refusal);
        // A refused entry must leave no trace: no line here, and totals still at zero below.
        EXPECT_EQ(cart.lines().size(), c.refusal ? 0u : 1u);
        if (c.refusal) {
            EXPECT_FALSE(StockMovementCart::message(*c.refusal).isEmpty());
            EXPECT_EQ(cart.totals(), StockMovementCart::Totals{});
        }
    }
    // The limit is part of the text, with a thousands separator, so changing QuantityLimit::max
    // means changing this expectation too.
    EXPECT_EQ(StockMovementCart::message(Refusal::aboveLimit), "Quantity Tidak Boleh Lebih Dari 99,999");
}

TEST(StockMovementCartTest, TheCartCountsAgainstOneStockAndKeepsItsTotals)
{
    StockMovementCart cart(true);
    const BarangModel soap = record("A1", 12);
    // Entries for the same item that differ in quantity only, so they all draw on its stock of 12.
    const auto entry = [&](qint64 qty) {
        return StockMovementCart::Entry{
            .item = soap, .qty = qty, .price = 2500, .kondisi = rusak, .noExt = "BON-1"};
    };
    EXPECT_EQ(cart.add(entry(7)), std::nullopt);
    EXPECT_EQ(cart.add(entry(6)), Refusal::aboveAvailable); // 13 of 12
    // Fits exactly, 7 + 5 = 12, which also shows that the refused 6 was not counted.
    EXPECT_EQ(cart.add(entry(5)), std::nullopt);
    EXPECT_EQ(cart.add({.item = record("B2", 3, 1000), .qty = 3, .price = 1000, .kondisi = rusak}),
              std::nullopt);
    // Quantity 7 + 5 + 3 = 15; amount 17,500 + 12,500 + 3,000 = 33,000.
    EXPECT_EQ(cart.totals(), (StockMovementCart::Totals{.lines = 3, .qty = 15, .amount = 33000}));
    // Summed over both A1 lines, 7 + 5; the three pieces of B2 stay out.
    EXPECT_EQ(cart.movedOf("A1"), 12);

    // A copy, not a reference: take(0) below removes this line from the cart, and the copy is what
    // the removed line is compared with.
    const CartBarangModel first = cart.lines()[0];
    EXPECT_EQ(first.jumlah, 17500);
    EXPECT_EQ(first.qtyTersedia, 12); // from the record
    EXPECT_EQ(first.kondisi, "RUSAK");
    EXPECT_EQ(first.noExt, "BON-1");

    // Taken out to be corrected: the stock it held is free again.
    const CartBarangModel taken = cart.take(0);
    EXPECT_EQ(taken, first);
    // What is left is 5 of A1 and 3 of B2: 12,500 + 3,000 = 15,500.
    EXPECT_EQ(cart.totals(), (StockMovementCart::Totals{.lines = 2, .qty = 8, .amount = 15500}));
    // With 5 still in the cart, 7 more reach the 12 again. The corrected line goes to the end, not
    // back to its old place.
    EXPECT_EQ(cart.add(entry(7)), std::nullopt);
    EXPECT_EQ(cart.lines().back().qty, 7);

    // The amounts together may not overflow either.
    StockMovementCart big(false);
    // Two amounts of 2^62 - 1 sum to 2^63 - 2, which leaves room for just 1 more. The third
    // amount, 2, is tiny on its own and is refused only because of the sum.
    const qint64 half = std::numeric_limits<qint64>::max() / 2;
    EXPECT_EQ(big.add({.item = soap, .qty = 1, .price = half}), std::nullopt);
    EXPECT_EQ(big.add({.item = soap, .qty = 1, .price = half}), std::nullopt);
    EXPECT_EQ(big.add({.item = soap, .qty = 1, .price = 2}), Refusal::amountTooLarge);
    EXPECT_EQ(big.totals().lines, 2);

    cart.clear();
    EXPECT_TRUE(cart.empty());
    EXPECT_EQ(cart.totals(), StockMovementCart::Totals{});
}

TEST(StockMovementCartTest, SubmissionAndReceiptCarryTheDestination)
{
    StockMovementCart cart(true);
    ASSERT_EQ(
        cart.add({.item = record("A1", 5), .qty = 2, .price = 2500, .kondisi = rusak, .noExt = "BON-7"}),
        std::nullopt);
    // Without a supplier the goods go to the shop, written as the code "-" and "KIRIM TOKO"; with
    // one, its code and "KIRIM SUPPLIER" are written. Both rounds use the same cart, so making a
    // submission or a receipt must not empty it.
    const struct {
        std::optional<QString> supplier;
        QString kode;
        QString type;
    } destinations[] = {{std::nullopt, "-", "KIRIM TOKO"}, {QString("SUP01"), "SUP01", "KIRIM SUPPLIER"}};
    for (const auto &d : destinations) {
        const SendTransactionModel sent = cart.submission("PECAH", d.supplier);
        ASSERT_EQ(sent.detailBarang.size(), 1u);
        // Compared as text, so the order of the keys and the numbers being written without quotes
        // are checked too.
        EXPECT_EQ(sent.detailBarang[0].toJson().dump(),
                  R"({"barcode":"A1","qty":2,"harga_jual":2500,"kode_satuan":"PCS","kondisi":"RUSAK",)"
                  R"("jumlah":5000,"no_ext":"BON-7","alasan":"PECAH","kode_supplier":")" +
                      d.kode.toStdString() + R"(","type_tindakan":")" + d.type.toStdString() + R"("})");
        const auto receipt = cart.receiptLines("PECAH", d.supplier);
        ASSERT_EQ(receipt.size(), 1u);
        EXPECT_EQ(receipt[0], (TransaksiModel{.kodeBarcode = "A1",
                                              .namaBarang = "SABUN A1",
                                              .kondisi = "RUSAK",
                                              .qty = 2,
                                              .kodeSatuan = "PCS",
                                              .hargaJual = 2500,
                                              .jumlah = 5000,
                                              .kodeSupplier = d.kode,
                                              .alasan = "PECAH",
                                              .typeTindakan = d.type}));
    }
}

} // namespace
