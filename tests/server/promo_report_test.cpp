/*
 * Drives the promotion and report endpoints over HTTP on a demo-seeded server, once for each
 * store. Both tests seed first and then log in, since the passwords come from the seed's result.
 * Tables of requests check status and message through run(), and lists fetched afterwards show
 * what was stored. The promotion test depends on the order of its requests, because later checks
 * find records by their place in the list. The report test books nothing after the seed, so its
 * sums can be compared from one request to the next.
 */
#include "bodies.h"
#include "cases.h"

TEST_P(ServerTest, PromotionCases)
{
    seed();
    login();
    // With "-" as its code a body asks for a new number, so each refusal below comes from the one
    // field changed here and not from a duplicate code.
    json noItems = promo("-");
    noItems["list_barang"] = json::array({json{{"barcode", "NOPE"}, {"qty", 1}}});
    json badDate = promo("-");
    badDate["berlaku_promo"] = "31-12-2099";
    json badType = promo("-");
    badType["type"] = "Gratis";
    // Both type_promo and value_promo are null here, which is accepted for this type and must be
    // read back as null.
    json lowerType = promo("-", "barang");
    lowerType["type_promo"] = nullptr;
    lowerType["value_promo"] = nullptr;
    run({
        {"add", "POST", "/api/v1/promos", promo("-").dump(), 201, ""},
        {"add gift, type in lower case", "POST", "/api/v1/promos", lowerType.dump(), 201, ""},
        {"unknown item", "POST", "/api/v1/promos", noItems.dump(), 400, "tidak ditemukan"},
        {"bad date", "POST", "/api/v1/promos", badDate.dump(), 400, "yyyy-MM-dd"},
        {"bad type", "POST", "/api/v1/promos", badType.dump(), 400, "Tipe"},
        {"kuota as text", "POST", "/api/v1/promos",
         [] {
             // A number in quotes is refused: kuota has to be sent as a JSON number.
             json p = promo("-");
             p["kuota"] = "10";
             return p.dump();
         }(),
         400, "kuota"},
        {"edit unknown", "PUT", "/api/v1/promos", promo("PR99999").dump(), 404, ""},
        {"delete unknown", "DELETE", "/api/v1/promos?kode_promo=PR99999", "", 404, ""},
        {"delete used", "DELETE", "/api/v1/promos?kode_promo=PR00001", "", 400, "sudah dipakai"},
    });
    // Two adds succeeded and the refused requests stored nothing, so the last two entries are the
    // new promotions in the order they were sent.
    const json list = get("/api/v1/promos").data();
    const json added = list[list.size() - 2];
    EXPECT_EQ(added["_id"], "PR00005");
    EXPECT_EQ(added["berlaku_promo"], "2099-12-31");
    EXPECT_EQ(added["status"], true);
    EXPECT_EQ(added["used"], 0);
    EXPECT_EQ(added["list_barang"][0]["barcode"], "BRG000010");
    EXPECT_EQ(added["list_barang"][0]["qty"], 2);
    EXPECT_EQ(added["list_promo"][0]["barcode"], "BRG000011");
    // An entry of list_promo is listed without a qty, unlike one of list_barang.
    EXPECT_FALSE(added["list_promo"][0].contains("qty"));
    EXPECT_TRUE(list.back()["type_promo"].is_null());

    json changed = promo("PR00005");
    changed["deskripsi"] = "LEBIH HEMAT";
    changed["kuota"] = 0; // used up: inactive
    run({{"edit", "PUT", "/api/v1/promos", changed.dump(), 200, ""}});
    // PR00005 is fifth in the list, after the seed's four, and an edit has to leave it there.
    const json after = get("/api/v1/promos").data()[4];
    EXPECT_EQ(after["deskripsi"], "LEBIH HEMAT");
    EXPECT_EQ(after["status"], false);
    // This delete succeeds where the one of PR00001 was refused, as no sale has used the new
    // promotion.
    run({{"delete", "DELETE", "/api/v1/promos?kode_promo=PR00005", "", 200, ""}});
}

TEST_P(ServerTest, ReportCases)
{
    seed();
    login();
    // Wide enough for whatever days the seed books on, so the reports have something to show.
    const std::string year = "start_date=2000-01-01&end_date=2100-12-31";
    struct Shape {
        std::string path;
        std::vector<std::string> keys;
    };
    // The keys are the least that the first element must have; an extra key does not fail the
    // test.
    const std::vector<Shape> shapes = {
        {"sales/faktur-only", {"no_transaksi"}},
        {"reports/sales?" + year + "&start_faktur&end_faktur",
         {"no_transaksi", "tanggal", "jam", "kasir", "sub_total", "total", "diskon", "pembulatan", "tax"}},
        {"reports/sales/item?" + year + "&barcode=ALL&kode_kategori=ALL&type=DETAIL",
         {"kode_barang", "nama_barang", "detail_faktur"}},
        {"reports/sales/item?" + year + "&barcode=ALL&kode_kategori=K01&type=REKAP",
         {"_id", "detail_barang"}},
        {"reports/sales/pendapatan-kasir?" + year + "&kasir=semua",
         {"kasir", "tanggal", "sub_total", "diskon", "harga_beli", "total_jual", "margin", "saldo_awal",
          "saldo_akhir"}},
        {"reports/promos?" + year + "&kode_promo=-",
         {"barcode", "deskripsi", "hadiah", "kode_promo", "nama_barang", "no_transaksi", "quantity"}},
        {"reports/sales/margin-per-faktur?" + year,
         {"no_transaksi", "tanggal", "discount", "detail_barang", "margin_disc"}},
        {"reports/sales/margin-per-barang?" + year + "&barcode=SEMUA",
         {"kode_barang", "nama_barang", "detail_barang"}},
        {"reports/stocks?kode_sub_kategori=K01&sort_by=barcode",
         {"kode_barang", "barcode", "nama_barang", "nama_supplier", "harga_beli", "last_jual", "harga_jual",
          "disc", "disc_rp", "stock_toko", "stock_return"}},
        {"reports/sales/best-seller?" + year + "&type=NILAI&data_length=3",
         {"barcode", "nama_barang", "stock", "harga_beli", "sub_total_beli", "qty_jual", "harga_jual",
          "sub_total_jual"}},
        {"reports/add_stocks?" + year, {"no_kirim", "tanggal", "detail_barang"}},
        {"reports/add_items?" + year, {"tanggal", "detail_barang"}},
        {"reports/mutation_items?" + year, {"_id", "tanggal", "detail_barang"}},
        {"reports/take_items?" + year, {"_id", "tanggal", "detail_barang"}},
        {"reports/waste_items?" + year, {"_id", "tanggal", "detail_barang"}},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.path);
        const Reply r = get("/api/v1/" + shape.path);
        ASSERT_EQ(r.status, 200) << r.body;
        const json list = r.data();
        ASSERT_TRUE(list.is_array());
        // Reading list[0] below needs at least one element, and an empty report would prove
        // nothing about its keys.
        ASSERT_FALSE(list.empty());
        for (const std::string &key : shape.keys)
            EXPECT_TRUE(list[0].contains(key)) << key;
    }
    EXPECT_EQ(get("/api/v1/reports/sales/best-seller?" + year + "&type=QUANTITY&data_length=3").data().size(),
              3u);

    // The sales-by-item totals agree with the invoices; items in code order, each item's sales in
    // invoice order, each item's grand total the sum of its lines.
    std::int64_t lines = 0, invoiceSum = 0;
    // An empty string sorts before any code, so the first item passes the comparison.
    std::string previousItem;
    for (const json &item :
         get("/api/v1/reports/sales/item?" + year + "&barcode=ALL&kode_kategori=ALL&type=DETAIL").data()) {
        // Strictly less, so an item split into two entries fails as well as one out of order.
        EXPECT_LT(previousItem, item["kode_barang"].get<std::string>());
        previousItem = item["kode_barang"];
        std::string previousInvoice;
        std::int64_t itemSum = 0;
        for (const json &sale : item["detail_faktur"]) {
            // Equal is allowed here, since one invoice can hold the same item on two lines.
            EXPECT_LE(previousInvoice, sale["no_transaksi"].get<std::string>());
            previousInvoice = sale["no_transaksi"];
            itemSum += sale["sub_total"].get<std::int64_t>();
        }
        EXPECT_EQ(item["grandTotal"], itemSum);
        // Adds up money, one item at a time: items of 3000 and 4500 give 7500, which the invoices'
        // sub_total must reach too.
        lines += itemSum;
    }
    for (const json &invoice : get("/api/v1/reports/sales?" + year + "&start_faktur&end_faktur").data())
        invoiceSum += invoice["sub_total"].get<std::int64_t>();
    EXPECT_EQ(lines, invoiceSum);
    // An empty period is an empty list.
    EXPECT_EQ(
        get("/api/v1/reports/sales?start_date=1990-01-01&end_date=1990-01-31&start_faktur&end_faktur").body,
        "[]");

    // The bad date has the right form but names a day February does not have, so checking the
    // pattern alone would let it through.
    run({
        {"missing dates", "GET", "/api/v1/reports/sales", "", 400, "start_date"},
        {"bad date", "GET", "/api/v1/reports/sales?start_date=2024-02-30&end_date=2024-03-01", "", 400,
         "yyyy-MM-dd"},
        {"bad kind", "GET",
         "/api/v1/reports/sales/item?" + year + "&barcode=ALL&kode_kategori=ALL&type=SEMUA", "", 400,
         "DETAIL"},
        {"bad sort", "GET", "/api/v1/reports/stocks?kode_sub_kategori=K01&sort_by=harga", "", 400, ""},
        {"bad length", "GET", "/api/v1/reports/sales/best-seller?" + year + "&type=NILAI&data_length=x", "",
         400, "data_length"},
    });
}
