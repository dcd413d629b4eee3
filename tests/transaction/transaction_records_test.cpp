/*
 * Pins the exact form in which receipt lines, submissions and stock count requests are written,
 * without a server or a widget. The JSON is mostly compared as dumped text, so key order, nulls
 * and number formats count as well as the values.
 */
#include "domain/models/get_stock_opname_number.h"
#include "domain/models/send_transaction_model.h"
#include "domain/models/transaksi_model.h"
#include "items/item_samples.h"

#include <gtest/gtest.h>

namespace
{

CartBarangModel cartLine(const QString &barcode, qint64 qty)
{
    CartBarangModel line;
    line.qty = qty;
    line.hargaJual = 2500;
    line.jumlah = qty * 2500;
    line.kodeSatuan = "PCS";
    line.kondisi = "-";
    line.barcode = barcode;
    line.noExt = "BON-7";
    line.barangModel = BarangModel::fromJson(itemsamples::itemJson());
    return line;
}

TEST(TransactionRecordsTest, ReceiptLineWritesItsTenKeysInOrderAndIgnoresTheConditionInEquality)
{
    // The fields are given in the struct's order, which is not the order written: kondisi comes
    // before qty here but after kode_satuan in the JSON, and the supplier comes before the remark.
    const TransaksiModel line{"8991", "SABUN", "RUSAK", 3,       "PCS",
                              2500,   7500,    "SUP01", "RETUR", "KIRIM SUPPLIER"};
    EXPECT_EQ(line.toJson().dump(),
              R"({"kode_barcode":"8991","nama_barang":"SABUN","qty":3,"kode_satuan":"PCS","kondisi":"RUSAK",)"
              R"("harga_jual":2500,"jumlah":7500,"alasan":"RETUR","kode_supplier":"SUP01",)"
              R"("type_tindakan":"KIRIM SUPPLIER"})");
    TransaksiModel otherCondition = line;
    otherCondition.kondisi = "BAIK";
    // A test that cares about the condition must therefore compare the field itself or the JSON.
    EXPECT_EQ(line, otherCondition);
    TransaksiModel otherRemark = line;
    otherRemark.alasan = "X";
    EXPECT_FALSE(line == otherRemark);
}

TEST(TransactionRecordsTest, SubmissionHoldsEveryLineUnderDetailBarangInOrder)
{
    // Only the second line goes through copyWith; the first shows that remark, supplier and
    // destination are written as null, not left out, while unset.
    const SendTransactionModel model{{cartLine("A1", 1), cartLine("B2", 2).copyWith("", "-", "KIRIM TOKO")}};
    const nlohmann::ordered_json json = model.toJson();
    ASSERT_EQ(json.size(), 1u);
    const auto &lines = json.at("detail_barang");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].dump(),
              R"({"barcode":"A1","qty":1,"harga_jual":2500,"kode_satuan":"PCS","kondisi":"-",)"
              R"("jumlah":2500,"no_ext":"BON-7","alasan":null,"kode_supplier":null,)"
              R"("type_tindakan":null})");
    EXPECT_EQ(lines[1]["barcode"], "B2");
    EXPECT_EQ(lines[1]["type_tindakan"], "KIRIM TOKO");
    EXPECT_EQ(SendTransactionModel{{cartLine("A1", 1)}}, SendTransactionModel{{cartLine("A1", 1)}});
}

TEST(TransactionRecordsTest, StockCountRequestWritesTheLocalMomentWithMicrosecondsOnlyWhenPresent)
{
    using namespace std::chrono;
    const QDateTime start(QDate(2024, 1, 5), QTime(14, 3, 7, 45));
    GetStockOpnameNumber request{"02:03:07", "RETURN", GetStockOpnameNumber::momentOf(start)};
    EXPECT_EQ(request.tanggalText(), "2024-01-05 14:03:07.045");

    // QDateTime holds no more than milliseconds, so the 9 microseconds are added to the stored
    // moment. They extend .045 to .045009; without them the text stops after three digits.
    request.tanggal += microseconds(9);
    EXPECT_EQ(request.tanggalText(), "2024-01-05 14:03:07.045009");

    const QueryParams query = request.toQuery();
    const QueryParams expected{{"location", QString("RETURN")},
                               {"jam", QString("02:03:07")},
                               {"tanggal", QString("2024-01-05 14:03:07.045009")}};
    EXPECT_EQ(query, expected);
}

} // namespace
