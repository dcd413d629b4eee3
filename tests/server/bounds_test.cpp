// Numbers and ids outside what a shop can mean are refused whole, in the shop's language, before
// any row changes: no overflow, no NaN, no negative price, one spelling per id.
#include "bodies.h"
#include "cases.h"

namespace
{

// Starts from a valid line of one piece and replaces a single field, so a refusal can only come
// from that field. "jumlah" stays 1000 unless it is the field replaced.
std::string movementWith(const char *key, const json &value)
{
    json line = movementLine(seeded::first, 1);
    line[key] = json::parse(value.dump());
    return json{{"detail_barang", json::array({line})}}.dump();
}

// The item text is parsed back so that one field can be replaced. Callers give each case its own
// barcode, which keeps the items that are accepted from clashing with one another.
std::string itemWith(const std::string &barcode, const char *key, const json &value)
{
    json item = json::parse(itemBody("-", barcode));
    item[key] = value;
    return item.dump();
}

// Replaces top-level fields only; a value inside "list_barang" has to be changed on the json
// itself before dumping.
std::string promoWith(const std::string &code, const char *key, const json &value)
{
    json body = promo(code);
    body[key] = value;
    return body.dump();
}

// A number as its JSON text, for values nlohmann would write differently.
std::string movementWithRaw(const std::string &qtyText)
{
    // The number is swapped in as text after dumping, so it reaches the server digit for digit:
    // "1e308" gives "qty":1e308. This relies on dump() writing no spaces and on "qty":1 occurring
    // in the body; if it did not, find would return npos and replace would throw.
    std::string body = movementWith("qty", 1);
    const std::string plain = R"("qty":1)";
    return body.replace(body.find(plain), plain.size(), R"("qty":)" + qtyText);
}
} // namespace

// Takes the stock and row counts after seeding, sends every bad request, then compares, so a
// request that is refused but still leaves a row or a stock change behind fails the test too.
TEST_P(ServerTest, NumbersOutsideTheShopsRangeAreRefusedAndChangeNothing)
{
    seed();
    login();
    const auto count = [this](const char *sql) {
        bo::Row row;
        store()->queryOne(sql, {}, row);
        return row.i(0);
    };
    // These must be read after seed(), which fills the tables, and before the first request.
    const std::int64_t stock = stockOf(seeded::first);
    const std::int64_t items = count("SELECT COUNT(*) FROM items");
    const std::int64_t movements = count("SELECT COUNT(*) FROM movements");
    const std::int64_t promos = count("SELECT COUNT(*) FROM promos");
    // The tail shared by the money messages; each case puts its field's label in front, so the
    // test also checks that the right field is named.
    const std::string money = "harus di antara 0 dan 1.000.000.000.000";
    // The zero sits inside the first reference line, out of promoWith's reach, so this body is
    // built by hand.
    json zeroReferenceLine = promo("PRM-BIG");
    zeroReferenceLine["list_barang"][0]["qty"] = 0;
    // The largest int64 is still a whole number and is refused by the range, with 99999 in the
    // message. 18446744073709551615 and 1e308 do not fit an int64 and get the "bilangan bulat"
    // message instead. Amounts of 1000000000001 lie just one above the limit.
    run({
        {"largest qty", "POST", "/api/v1/add_items", movementWithRaw("9223372036854775807"), 400, "99999"},
        {"qty beyond int64", "POST", "/api/v1/add_items", movementWithRaw("18446744073709551615"), 400,
         "bilangan bulat"},
        {"qty 1e308", "POST", "/api/v1/add_items", movementWithRaw("1e308"), 400, "bilangan bulat"},
        {"negative line price", "POST", "/api/v1/add_items", movementWith("harga_jual", -5), 400,
         "Harga Jual " + money},
        {"line amount above 10^12", "POST", "/api/v1/add_items", movementWith("jumlah", 1000000000001), 400,
         "Jumlah " + money},
        {"negative item price", "POST", "/api/v1/item", itemWith("501", "harga_jual", -5), 400,
         "Harga Jual " + money},
        {"item price above 10^12", "POST", "/api/v1/item", itemWith("502", "harga_beli", 1000000000001), 400,
         "Harga Beli " + money},
        {"discount inf", "POST", "/api/v1/item", itemWith("503", "disc_jual", "inf"), 400,
         "Disc Jual harus di antara 0 dan 100"},
        {"discount nan", "POST", "/api/v1/item", itemWith("504", "disc_jual", "nan"), 400, "Disc Jual"},
        {"discount 1e308", "POST", "/api/v1/item", itemWith("505", "disc_jual", 1e308), 400, "Disc Jual"},
        {"discount 250 %", "POST", "/api/v1/item", itemWith("506", "disc_jual", 250), 400, "Disc Jual"},
        {"opening stock above 10^12", "POST", "/api/v1/item", itemWith("507", "qty", 10000000000000), 400,
         "Qty"},
        {"quota above the limit", "POST", "/api/v1/promos", promoWith("PRM-Q", "kuota", 100000), 400,
         "Kuota harus di antara 0 dan 99.999"},
        {"promotion quantity above the limit", "POST", "/api/v1/promos",
         promoWith("PRM-N", "quantity", 100000), 400, "Quantity"},
        {"negative cut", "POST", "/api/v1/promos", promoWith("PRM-V", "value_promo", -1), 400,
         "Nilai potongan"},
        {"reference line of 0", "POST", "/api/v1/promos", zeroReferenceLine.dump(), 400, "Qty barang acuan"},
    });
    EXPECT_EQ(stockOf(seeded::first), stock);
    EXPECT_EQ(count("SELECT COUNT(*) FROM items"), items);
    EXPECT_EQ(count("SELECT COUNT(*) FROM movements"), movements);
    EXPECT_EQ(count("SELECT COUNT(*) FROM promos"), promos);

    // The limits themselves are numbers a shop may use.
    run({
        {"qty at the limit", "POST", "/api/v1/add_items", movementWith("qty", 99999), 201, ""},
        {"price at the limit", "POST", "/api/v1/item", itemWith("508", "harga_jual", 1000000000000), 201, ""},
        {"a whole discount", "POST", "/api/v1/item", itemWith("509", "disc_jual", 100), 201, ""},
    });
    // Only the movement at the limit touches this item, so its stock rises by exactly 99999; the
    // other two requests create items under barcodes of their own.
    EXPECT_EQ(stockOf(seeded::first), stock + 99999);
}

// A lenient number parser would read "+1", "01" or "1x" as item 1 and answer 400 like the plain
// id. The 404 shows that such spellings match no item.
TEST_P(ServerTest, AnIdHasOneSpelling)
{
    seed();
    login();
    // Item 1 has sales, so deleting it is refused: "tidak dapat dihapus" shows the id was read.
    run({
        {"plus sign", "DELETE", "/api/v1/item/+1", "", 404, "tidak ditemukan"},
        {"leading zero", "DELETE", "/api/v1/item/01", "", 404, "tidak ditemukan"},
        {"trailing letter", "DELETE", "/api/v1/item/1x", "", 404, "tidak ditemukan"},
        {"beyond int64", "DELETE", "/api/v1/item/99999999999999999999", "", 404, "tidak ditemukan"},
        {"plain", "DELETE", "/api/v1/item/1", "", 400, "tidak dapat dihapus"},
    });
}

TEST_P(ServerTest, TheCategoryTreeStopsAt64LevelsAndAnyDepthStoredIsReadWithoutRecursion)
{
    seed();
    login();
    // Adds one category under the given parent; "-" as the parent makes it a top-level one.
    const auto add = [this](const std::string &code, const std::string &parent) {
        return post("/api/v1/category",
                    json{{"kode_kategori", code}, {"nama_kategori", "RANTAI"}, {"parent_kategori", parent}});
    };
    ASSERT_EQ(add("L1", "-").status, 201);
    // Each level names the one before as its parent, L2 under L1 up to L64 under L63, so a failed
    // insert stops the test at once and prints its level.
    for (int level = 2; level <= 64; ++level)
        ASSERT_EQ(add("L" + std::to_string(level), "L" + std::to_string(level - 1)).status, 201) << level;
    const Reply tooDeep = add("L65", "L64");
    EXPECT_EQ(tooDeep.status, 400);
    EXPECT_EQ(tooDeep.message(), "Kategori tidak boleh lebih dari 64 tingkat");

    // A chain far deeper, stored by another program.
    {
        // Writing straight to the store goes round the 64-level check of the category request.
        auto db = store();
        db->transaction([&] {
            // The root has a NULL parent here, where the request uses "-".
            db->execute("INSERT INTO categories(kode_kategori, nama_kategori, parent_kategori, status) "
                        "VALUES ('D0', 'DALAM', NULL, 1)",
                        {});
            // D1 to D9999 each hang under the one before, which together with D0 makes a chain of
            // 10000 levels.
            for (int level = 1; level < 10000; ++level)
                db->execute("INSERT INTO categories(kode_kategori, nama_kategori, parent_kategori, status) "
                            "VALUES (?, 'DALAM', ?, 1)",
                            {"D" + std::to_string(level), "D" + std::to_string(level - 1)});
        });
    }
    const Reply tree = get("/api/v1/category");
    ASSERT_EQ(tree.status, 200);
    // The deepest category is looked for in the raw text, with its empty child list, which shows
    // that the answer reaches the end of the chain without walking it.
    EXPECT_NE(tree.body.find(R"("kode_kategori":"D9999","nama_kategori":"DALAM","sub_kategori":[])"),
              std::string::npos);
    // The 64-level chain comes back whole, each level inside the one above.
    const json parsed = json::parse(tree.body, nullptr, false, true);
    // Parsing was told not to throw, so broken JSON shows up as a discarded value and has to be
    // checked before use.
    ASSERT_FALSE(parsed.is_discarded());
    const json *node = nullptr;
    for (const json &top : parsed)
        if (top["kode_kategori"] == "L1") node = &top;
    ASSERT_NE(node, nullptr);
    // L1 itself counts as the first level. Each step goes down to the first child, the only one in
    // this chain, and 63 steps reach L64, whose list is empty; had the refused L65 been stored,
    // the count would be 65.
    int levels = 1;
    for (; !(*node)["sub_kategori"].empty(); ++levels)
        node = &(*node)["sub_kategori"][0];
    EXPECT_EQ(levels, 64);
}
