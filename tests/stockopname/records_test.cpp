/*
 * Checks how stock count records are read from JSON and written back, without a server or window.
 * The tests take sample objects, read them through fromJson and compare the fields or the JSON
 * written again. One test damages a single key at a time and expects an exception, and another
 * changes a line through copyWith and back.
 */
#include "stock_opname_samples.h"

#include "domain/models/stock_opname_detail_item.h"
#include "domain/models/stock_opname_model.h"

#include <functional>
#include <gtest/gtest.h>

using samples::Json;

namespace
{

// Gives the top-level keys in iteration order, so comparing two results checks the order as well
// as the names. Keys inside nested lines are not visited.
std::vector<std::string> keysOf(const Json &json)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    return keys;
}

TEST(StockOpnameRecords, ReadAndWriteEveryKeyInOrder)
{
    const Json sent = samples::count("SO-1", Json::array({samples::line("899", 5, 3)}));
    const StockOpnameModel count = StockOpnameModel::fromJson(sent);
    ASSERT_EQ(count.detailBarang.size(), 1u);
    // The sample has 5 in stock and 3 counted, so the difference is 3 - 5 = -2.
    EXPECT_EQ(count.detailBarang[0].selisih, -2);
    EXPECT_EQ(count.tanggal.date(), QDate(2023, 7, 3));
    const Json written = count.toJson();
    EXPECT_EQ(keysOf(written), keysOf(sent));
    EXPECT_EQ(written["detail_barang"][0], sent["detail_barang"][0]);
    EXPECT_EQ(written["input_date"], "2023-07-03T08:00:00.000Z");

    const Json lookedUp = samples::item("899", 7);
    const StockOpnameDetailItem item = StockOpnameDetailItem::fromJson(lookedUp);
    EXPECT_DOUBLE_EQ(item.discJual, 12.5);
    EXPECT_EQ(item.toJson(), lookedUp);
}

TEST(StockOpnameRecords, AWrongKeyMakesTheRecordUnreadable)
{
    struct Case {
        const char *what;
        std::function<void(Json &)> spoil;
    };
    const std::vector<Case> countCases = {
        {"missing key", [](Json &j) { j.erase("jam"); }},
        {"date not ISO", [](Json &j) { j["tanggal"] = "03-07-2023"; }},
        {"lines not an array", [](Json &j) { j["detail_barang"] = Json::object(); }},
        {"line quantity a text",
         [](Json &j) {
             // The comma runs the assignment first, so a line exists before its quantity is
             // replaced by a text.
             j["detail_barang"] = Json::array({samples::line("1", 1, 1)}),
             j["detail_barang"][0]["quantity"] = "1";
         }},
        {"line missing its location",
         [](Json &j) {
             j["detail_barang"] = Json::array({samples::line("1", 1, 1)}),
             j["detail_barang"][0].erase("location");
         }},
    };
    for (const Case &c : countCases) {
        // Each case spoils a fresh sample, so a throw can come only from that case's damage.
        Json json = samples::count("SO-1");
        c.spoil(json);
        EXPECT_ANY_THROW(StockOpnameModel::fromJson(json)) << c.what;
    }
    const std::vector<Case> itemCases = {
        {"disc_jual a text", [](Json &j) { j["disc_jual"] = "12.5"; }},
        {"qty a real number", [](Json &j) { j["qty"] = 1.5; }},
        {"missing stock_so_terakhir", [](Json &j) { j.erase("stock_so_terakhir"); }},
    };
    for (const Case &c : itemCases) {
        Json json = samples::item("899", 1);
        c.spoil(json);
        EXPECT_ANY_THROW(StockOpnameDetailItem::fromJson(json)) << c.what;
    }
}

TEST(StockOpnameRecords, CopyWithReplacesOnlyQuantityAndDifference)
{
    const DetailBarang line = DetailBarang::fromJson(samples::line("899", 5, 1));
    const DetailBarang copy = line.copyWith(3, -2);
    EXPECT_EQ(copy.quantity, 3);
    EXPECT_EQ(copy.selisih, -2);
    EXPECT_NE(copy, line);
    // Setting the first values again, 1 and 1 - 5 = -4, must give back an equal line, which shows
    // that the other fields were carried through both copies.
    EXPECT_EQ(copy.copyWith(1, -4), line);
}

} // namespace
