/*
 * Runs stock movements and a stock count through the server's HTTP API and checks the stock after
 * the steps that matter. Both tests seed a store and log in first, then read the starting stock
 * and express later expectations relative to it, so the steps build on each other and can't be
 * reordered freely. Small helpers build the JSON lines that the movement requests carry. Tables of
 * refused requests sit between the successful steps, and the stock or lines checked afterwards
 * show that the refusals left no trace.
 */
#include "cases.h"
#include "http_util.h"

#include <ctime>

namespace
{
// The total follows the fixed price of 1000, so a quantity of 10 gives a jumlah of 10000. The
// default type and supplier describe a delivery to the shop.
json line(const std::string &barcode, std::int64_t qty, const std::string &type = "KIRIM TOKO",
          const std::string &supplier = "-")
{
    return json{{"barcode", barcode},   {"qty", qty},         {"harga_jual", 1000},
                {"kode_satuan", "PCS"}, {"kondisi", "RUSAK"}, {"jumlah", qty * 1000},
                {"no_ext", ""},         {"alasan", ""},       {"kode_supplier", supplier},
                {"type_tindakan", type}};
}
std::string body(std::initializer_list<json> lines)
{
    // A single line still becomes a list with one element, the shape the endpoints expect.
    return json{{"detail_barang", json(lines)}}.dump();
}
using seeded::A;
using seeded::B;
} // namespace

TEST_P(ServerTest, MovementsMoveStockBetweenShopAndDamagedStock)
{
    seed();
    login();
    // Later checks are offsets from these values, so the seeded amounts can change without
    // touching them.
    const std::int64_t shopA = stockOf(A), damagedA = stockOf(A, "stock_return");
    const std::int64_t shopB = stockOf(B);

    const Reply invoice = get("/api/v1/add_items/invoice");
    ASSERT_EQ(invoice.status, 200);
    const std::string next = invoice.message();
    EXPECT_FALSE(next.empty());
    const Reply add = call("POST", "/api/v1/add_items", body({line(A, 10), line(B, 3)}));
    ASSERT_EQ(add.status, 201) << add.body;
    EXPECT_EQ(add.message(), next); // the POST assigns the number the GET showed
    // Asking for the number doesn't use it up; only the booked POST moves it on.
    EXPECT_NE(get("/api/v1/add_items/invoice").message(), next);
    EXPECT_EQ(stockOf(A), shopA + 10);
    EXPECT_EQ(stockOf(B), shopB + 3);

    ASSERT_EQ(call("POST", "/api/v1/mutation_items", body({line(A, 4)})).status, 201);
    // Ten added and four moved out leave the shop 6 above its start, and the same four appear as
    // damaged stock.
    EXPECT_EQ(stockOf(A), shopA + 6);
    EXPECT_EQ(stockOf(A, "stock_return"), damagedA + 4);
    // The damaged list shows the damaged stock as "qty".
    bool listed = false;
    // `listed` stays false both when the item is missing and when its quantity is wrong.
    for (const json &item : get("/api/v1/item/hancur-barang").data())
        if (item["barcode"] == A) listed = item["qty"] == damagedA + 4;
    EXPECT_TRUE(listed);

    ASSERT_EQ(call("POST", "/api/v1/take_items", body({line(A, 1)})).status, 201);
    // A take with the default type brings the item back from damaged stock to the shop: 6 + 1 = 7.
    EXPECT_EQ(stockOf(A), shopA + 7);
    ASSERT_EQ(call("POST", "/api/v1/take_items", body({line(A, 1, "KIRIM SUPPLIER", "SUP0001")})).status,
              201);
    // Sent to a supplier, the item leaves damaged stock without reaching the shop.
    EXPECT_EQ(stockOf(A), shopA + 7);
    ASSERT_EQ(call("POST", "/api/v1/waste_items", body({line(A, 1)})).status, 201);
    // Four came in; one went to the shop, one to the supplier and one was wasted, which leaves 1.
    EXPECT_EQ(stockOf(A, "stock_return"), damagedA + 1);

    // A movement that would make a stock negative is refused whole.
    const std::int64_t beforeB = stockOf(B);
    // The first row puts a valid line for B before the impossible one for A, so booking line by
    // line would show in B's stock. The take asks for damagedA + 2 when damagedA + 1 is there,
    // just one too many.
    run({
        {"retur beyond shop stock", "POST", "/api/v1/mutation_items", body({line(B, 1), line(A, 99999)}), 400,
         "tidak mencukupi"},
        {"take beyond damaged stock", "POST", "/api/v1/take_items", body({line(A, damagedA + 2)}), 400,
         "tidak mencukupi"},
        {"waste beyond damaged stock", "POST", "/api/v1/waste_items", body({line(B, 1)}), 400,
         "tidak mencukupi"},
        {"unknown barcode", "POST", "/api/v1/add_items", body({line("000", 1)}), 400, "tidak ditemukan"},
        {"zero qty", "POST", "/api/v1/add_items", body({line(A, 0)}), 400, "Qty"},
        // A barcode scanned into the quantity is never booked.
        {"qty above 99999", "POST", "/api/v1/add_items", body({line(A, 8990001000003)}), 400, "99999"},
        {"qty as text", "POST", "/api/v1/add_items",
         R"({"detail_barang":[{"barcode":"8990001000050","qty":"5"}]})", 400, "qty"},
        {"no lines", "POST", "/api/v1/add_items", R"({"detail_barang":[]})", 400, ""},
        {"lines not a list", "POST", "/api/v1/add_items", R"({"detail_barang":{}})", 400, "detail_barang"},
        {"missing lines", "POST", "/api/v1/add_items", "{}", 400, "detail_barang"},
        {"unknown supplier", "POST", "/api/v1/take_items", body({line(A, 1, "KIRIM SUPPLIER", "NOPE")}), 400,
         "Supplier"},
        {"unknown delivery", "POST", "/api/v1/take_items", body({line(A, 1, "KIRIM BULAN")}), 400,
         "type_tindakan"},
    });
    EXPECT_EQ(stockOf(B), beforeB);
    EXPECT_EQ(stockOf(A, "stock_return"), damagedA + 1);

    // Every movement is kept for the reports.
    const std::string today = bo::localDate(std::time(nullptr));
    const json adds = get("/api/v1/reports/add_stocks?start_date=" + today + "&end_date=" + today).data();
    // Exactly one entry: the refused additions above must not be reported. Using today as both
    // start and end shows that the range includes its last day.
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]["no_kirim"], next);
    EXPECT_EQ(adds[0]["detail_barang"][0]["qty"], 10);
    // Two takes, one to the shop and one to the supplier.
    EXPECT_EQ(get("/api/v1/reports/take_items?start_date=" + today + "&end_date=" + today).data().size(), 2u);
    EXPECT_EQ(get("/api/v1/reports/waste_items?start_date=" + today + "&end_date=" + today).data().size(),
              1u);
    EXPECT_EQ(get("/api/v1/reports/mutation_items?start_date=" + today + "&end_date=" + today)
                  .data()[0]["_id"]
                  .get<std::string>()
                  .substr(0, 2),
              "MR");
}

TEST_P(ServerTest, StockCountLifeCycle)
{
    seed();
    login();
    const std::string today = bo::localDate(std::time(nullptr));
    const Reply none = get("/api/v1/stock_opnames/status");
    EXPECT_EQ(none.status, 200);
    // With no count running, the status is a success with an empty body, not a 404.
    EXPECT_EQ(none.body, "");
    // These run before any count is started, because the row that sends lines needs there to be
    // none.
    run({
        {"bad location", "GET",
         "/api/v1/stock_opnames?location=GUDANG&jam=10:00:00&tanggal=" + today + "%2010:00:00.000", "", 400,
         "Lokasi"},
        {"missing date", "GET", "/api/v1/stock_opnames?location=TOKO&jam=10:00:00", "", 400, "tanggal"},
        {"lines without a running count", "POST", "/api/v1/stock_opnames", R"({"detail_barang":[]})", 400,
         ""},
        {"finish unknown", "POST", "/api/v1/stock_opnames/finish?no_stock_opname=NOPE", "", 404, ""},
    });
    // This GET changes state: it starts the count and answers with its number.
    const Reply started =
        get("/api/v1/stock_opnames?location=TOKO&jam=10:00:00&tanggal=" + today + "%2010:00:00.000");
    ASSERT_EQ(started.status, 200) << started.body;
    const std::string number = started.body; // a plain-text body
    EXPECT_EQ(number.substr(0, 2), "SO");
    // One count at a time, whatever the location: RETURN is refused while TOKO is being counted.
    run({{"second count", "GET", "/api/v1/stock_opnames?location=RETURN&jam=10:00:00&tanggal=" + today, "",
          400, "Sedang Berlangsung"}});

    const json status = get("/api/v1/stock_opnames/status").data();
    EXPECT_EQ(status["no_stock_opname"], number);
    EXPECT_EQ(status["location"], "TOKO");
    // The date and time were sent with a space between them and come back joined by a T.
    EXPECT_EQ(status["tanggal"], today + "T10:00:00.000");
    EXPECT_TRUE(status["detail_barang"].empty());

    // A real-number discount arrives as it is stored, not cut to a whole number.
    store()->execute("UPDATE items SET disc_jual = 12.5 WHERE barcode = ?", {A});
    const json item = get("/api/v1/stock_opnames/detail-item?barcode=" + A).data();
    // The exact number of fields makes a dropped or an added one fail here.
    EXPECT_EQ(item.size(), 17u);
    EXPECT_EQ(item["disc_jual"], 12.5);
    EXPECT_EQ(item["qty"], stockOf(A));
    EXPECT_EQ(get("/api/v1/stock_opnames/detail-item?barcode=000").status, 404);

    // The difference is sent as 0 on purpose of the later report check, which expects the server's
    // own figure.
    auto countLine = [&](const std::string &barcode, std::int64_t stock, std::int64_t quantity) {
        return json{{"barcode", barcode},        {"harga", 1000},      {"kode_satuan", "PCS"},
                    {"kode_barang", "X"},        {"nama_barang", "X"}, {"stock", stock},
                    {"quantity", quantity},      {"selisih", 0},       {"waktu", "10:05:00"},
                    {"no_stock_opname", number}, {"location", "TOKO"}};
    };
    const std::int64_t stockA = stockOf(A);
    // A resend replaces the lines: the second send alone counts.
    ASSERT_EQ(
        post("/api/v1/stock_opnames", json{{"detail_barang", {countLine(A, stockA, 1), countLine(B, 9, 9)}}})
            .status,
        201);
    const Reply resend = post("/api/v1/stock_opnames", json{{"detail_barang", {countLine(A, stockA, 7)}}});
    ASSERT_EQ(resend.status, 201);
    EXPECT_EQ(resend.body, "");
    run({
        {"duplicate barcode", "POST", "/api/v1/stock_opnames",
         json{{"detail_barang", {countLine(A, 1, 1), countLine(A, 1, 1)}}}.dump(), 400, "dua kali"},
        {"negative quantity", "POST", "/api/v1/stock_opnames",
         json{{"detail_barang", {countLine(A, 1, -1)}}}.dump(), 400, ""},
        {"quantity as text", "POST", "/api/v1/stock_opnames",
         R"({"detail_barang":[{"barcode":"8990001000050","stock":1,"quantity":"1"}]})", 400, "quantity"},
    });
    // The refused sends left the earlier line in place; neither did they add to it.
    EXPECT_EQ(get("/api/v1/stock_opnames/status").data()["detail_barang"].size(), 1u);

    // B was counted as 9 in the first send only, so finishing must not touch its stock.
    const std::int64_t stockB = stockOf(B);
    const Reply finish = call("POST", "/api/v1/stock_opnames/finish?no_stock_opname=" + number, "");
    ASSERT_EQ(finish.status, 201) << finish.body;
    // Finishing sets the stock to the counted quantity; it doesn't add to it.
    EXPECT_EQ(stockOf(A), 7);
    EXPECT_EQ(stockOf(B), stockB);
    // A second finish is refused and changes nothing.
    ASSERT_EQ(call("POST", "/api/v1/add_items", body({line(A, 5)})).status, 201);
    const Reply again = call("POST", "/api/v1/stock_opnames/finish?no_stock_opname=" + number, "");
    EXPECT_EQ(again.status, 400);
    // 7 counted plus 5 added is 12. Had the second finish been applied, the stock would be back at
    // 7.
    EXPECT_EQ(stockOf(A), 12);
    EXPECT_EQ(get("/api/v1/stock_opnames/status").body, "");

    const json detail = get("/api/v1/stock_opnames/detail-item?barcode=" + A).data();
    EXPECT_EQ(detail["tanggal_so_terakhir"], today);
    // The time is that of the counted line, not the 10:00:00 at which the count was started.
    EXPECT_EQ(detail["jam_so_terakhir"], "10:05:00");
    EXPECT_EQ(detail["stock_so_terakhir"], 7);

    const json numbers =
        get("/api/v1/stock_opnames/get-number?start_date=" + today + "&end_date=" + today).data();
    ASSERT_EQ(numbers, json::array({number}));
    const json report =
        get("/api/v1/stock_opnames/report?no_stock_opname=" + number + "&sort=&filter=ALL").data();
    ASSERT_EQ(report.size(), 1u);
    // The difference is the counted quantity minus the stock sent with the line: a stock of 10
    // would give -3. The 5 added after the finish play no part.
    EXPECT_EQ(report[0]["detail_barang"][0]["selisih"], 7 - stockA);
    EXPECT_EQ(report[0]["detail_barang"][0]["quantity"], 7);
    // The count was made in TOKO, so filtering by RETURN leaves nothing.
    EXPECT_TRUE(get("/api/v1/stock_opnames/report?no_stock_opname=" + number + "&sort=waktu&filter=RETURN")
                    .data()
                    .empty());
    // A price is part of each line but not an accepted sort key, and month 13 is refused as a
    // date.
    run({
        {"report bad sort", "GET",
         "/api/v1/stock_opnames/report?no_stock_opname=" + number + "&sort=harga&filter=ALL", "", 400, ""},
        {"numbers bad date", "GET",
         "/api/v1/stock_opnames/get-number?start_date=2024-13-01&end_date=2024-12-01", "", 400, ""},
    });
}
