/*
 * Drives the report provider against a fake HTTP server and checks what it sends, what it keeps
 * and what it shows. A test registers a reply for a path, runs one provider coroutine to its end
 * with runTask, then reads the provider's list and the requests the server recorded. The provider
 * and the loading flag come from the Providers registry, so what one call leaves in a list is
 * still there for the next call in the same test. Failures are judged by their toast, by the
 * unchanged list and by the loading flag being down again.
 */
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "provider/providers.h"
#include "provider/report_provider.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <functional>

using testsupport::runTask;
using Json = nlohmann::ordered_json;

namespace
{

ReportProvider &reports()
{
    return Providers::get<ReportProvider>();
}

// Builds a complete sales record whose sums agree: sale("F1", 10) has sub_total 10, total 10 and
// zero for discount, rounding and tax. Tests that need a broken record erase or overwrite one key
// of it, so that key alone explains the refusal.
Json sale(const std::string &number, qint64 total)
{
    return {{"no_transaksi", number},
            {"tanggal", "2023-07-03"},
            {"jam", "2023-07-03T15:04:00.000Z"},
            {"kasir", "ANI"},
            {"sub_total", total},
            {"total", total},
            {"diskon", 0},
            {"pembulatan", 0},
            {"tax", 0}};
}

class ReportProviderTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the session is stored, since the session belongs to
        // the state that fixture prepares.
        AppFixture::SetUp();
        storeSession();
    }
    // Reads the flag from UtilityProvider, not from the report provider. It must be false once
    // runTask returns, after a success and after a failure alike.
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
};

TEST_F(ReportProviderTest, AValueHoldingQuerySignsArrivesIntact)
{
    server->on("GET", "/api/v1/reports/promos", FakeServer::Reply::json(200, Json::array()));
    // Each sign would change the query if sent raw: "&" starts a new pair, "#" starts a fragment,
    // "=" separates key from value, and "+" is read as a space by many form decoders.
    const QString code = "A&B=C#D+E F";
    EXPECT_TRUE(runTask(reports().getLaporanPromo({"2023-07-01", "2023-07-31", code})));
    const auto sent = server->requestsTo("GET", "/api/v1/reports/promos");
    ASSERT_EQ(sent.size(), 1u);
    const QUrlQuery query(QString::fromStdString(sent[0].query));
    EXPECT_EQ(query.queryItemValue("kode_promo", QUrl::FullyDecoded), code);
    // Three pairs are the two dates and the code. Had "&" gone out unescaped, "B" would have
    // become a key of its own and the count would be 4.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 3);
}

// Every report operation asks its own path with its request and keeps the answer in its list.
TEST_F(ReportProviderTest, EveryOperationAsksItsPathAndKeepsItsList)
{
    const LaporanRequestDateModel period{"2023-07-01", "2023-07-31"};
    const Json item = {
        {"barcode", "899"}, {"nama_barang", "KOPI"}, {"qty", 2}, {"harga_satuan", 1000}, {"margin", 5}};
    // run and kept are closures, so building the table sends nothing; the size is read only after
    // the request has finished. They capture r and period by reference, so both must be declared
    // before the table and outlive it.
    struct Case {
        std::string path;
        Json element;
        std::function<QCoro::Task<bool>()> run;
        std::function<size_t()> kept;
        std::string query;
    };
    ReportProvider &r = reports();
    const std::vector<Case> cases = {
        {"reports/sales", sale("F1", 10),
         [&] {
             // This request takes the end date first, unlike the others in the table; the expected
             // query begins with end_date=2023-07-31 accordingly. The two empty braces are absent
             // invoice numbers, sent as keys without "=".
             return r.getLaporanSales({"2023-07-31", "2023-07-01", {}, {}});
         },
         [&] { return r.laporanSales().size(); },
         "end_date=2023-07-31&start_date=2023-07-01&start_faktur&end_faktur"},
        {"reports/sales/item",
         {{"nama_barang", "KOPI"}, {"kode_barang", "K"}, {"detail_faktur", Json::array()}},
         [&] {
             return r.getLaporanSalesItemDetail({"2023-07-01", "2023-07-31", "ALL", "ALL", "DETAIL"});
         },
         [&] { return r.laporanSalesItemDetail().size(); },
         "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=DETAIL"},
        {"reports/sales/item",
         {{"_id", "G"}, {"detail_barang", Json::array()}},
         [&] {
             // Same path as the case before, but type=REKAP, another record shape and another
             // list. The two cases together show that the operation called, not the path, decides
             // which list is filled.
             return r.getLaporanSalesItemRekap({"2023-07-01", "2023-07-31", "ALL", "ALL", "REKAP"});
         },
         [&] { return r.laporanSalesItem().size(); },
         "start_date=2023-07-01&end_date=2023-07-31&barcode=ALL&kode_kategori=ALL&type=REKAP"},
        {"reports/sales/pendapatan-kasir",
         {{"kasir", "ANI"},
          {"tanggal", "2023-07-03"},
          {"sub_total", 1},
          {"diskon", 0},
          {"harga_beli", 1},
          {"total_jual", 1},
          {"margin", 0},
          {"saldo_akhir", 0},
          {"saldo_awal", 0}},
         [&] {
             return r.getLaporanPendapatanKasir({"2023-07-01", "2023-07-31", "semua"});
         },
         [&] { return r.laporanPenjualanKasir().size(); },
         "start_date=2023-07-01&end_date=2023-07-31&kasir=semua"},
        {"reports/sales/margin-per-faktur",
         {{"no_transaksi", "F1"},
          {"tanggal", "t"},
          {"discount", 0},
          {"detail_barang", Json::array()},
          {"margin_disc", 0}},
         [&] {
             return r.getLaporanMarginFaktur({"2023-07-01", "2023-07-31"});
         },
         [&] { return r.laporanMarginPerFaktur().size(); },
         "start_date=2023-07-01&end_date=2023-07-31"},
        {"reports/sales/margin-per-barang",
         {{"kode_barang", "K"}, {"nama_barang", "KOPI"}, {"detail_barang", Json::array()}},
         [&] {
             return r.getLaporanMarginBarang({"2023-07-01", "2023-07-31", "899"});
         },
         [&] { return r.laporanMarginBarang().size(); },
         "start_date=2023-07-01&end_date=2023-07-31&barcode=899"},
        {"reports/stocks",
         {{"kode_barang", "K"},
          {"barcode", "899"},
          {"nama_barang", "KOPI"},
          {"nama_supplier", "S"},
          {"harga_beli", 1},
          {"last_jual", "-"},
          {"harga_jual", 2},
          {"disc", 0},
          {"disc_rp", 0},
          {"stock_toko", 3},
          {"stock_return", 0}},
         [&] {
             return r.getLaporanPersediaan({"K1", "nama"});
         },
         [&] { return r.laporanPersediaan().size(); },
         "kode_sub_kategori=K1&sort_by=nama"},
        {"reports/sales/best-seller",
         {{"barcode", "899"},
          {"nama_barang", "KOPI"},
          {"stock", 1},
          {"harga_beli", 1},
          {"sub_total_beli", 1},
          {"qty_jual", 1},
          {"harga_jual", 1},
          {"sub_total_jual", 1}},
         [&] {
             // The last argument is a number and reaches the query as plain digits,
             // data_length=10.
             return r.getLaporanBestSeller({"2023-07-01", "2023-07-31", "qty", 10});
         },
         [&] { return r.laporanBestSeller().size(); },
         "start_date=2023-07-01&end_date=2023-07-31&type=qty&data_length=10"},
        {"reports/add_stocks",
         {{"no_kirim", "K1"}, {"tanggal", "t"}, {"detail_barang", Json::array({item})}},
         [&] { return r.getLaporanTambahStock(period); },
         [&] { return r.laporanTambahStock().size(); },
         "start_date=2023-07-01&end_date=2023-07-31"},
        {"reports/add_items",
         {{"tanggal", "t"}, {"detail_barang", Json::array({Json::object()})}},
         [&] { return r.getLaporanTambahBarang(period); },
         [&] { return r.laporanTambahBarang().size(); },
         "start_date=2023-07-01&end_date=2023-07-31"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // Forgets the requests of earlier cases. Without it the second case on reports/sales/item
        // would find two requests where exactly one is expected.
        server->clearRequests();
        // Registered again for each case because two cases share a path and need different
        // elements. The element is sent twice, so a list of 2 shows that the whole array was read
        // and that nothing from an earlier case was added to it.
        server->on("GET", "/api/v1/" + c.path,
                   FakeServer::Reply::json(200, Json::array({c.element, c.element})));
        EXPECT_TRUE(runTask(c.run()));
        EXPECT_EQ(c.kept(), 2u);
        const auto sent = server->requestsTo("GET", "/api/v1/" + c.path);
        ASSERT_EQ(sent.size(), 1u);
        // Compares the raw query text, so a changed key order or an added "=" after a bare key
        // fails here even if the decoded values are equal.
        EXPECT_EQ(sent[0].query, c.query);
        EXPECT_FALSE(loading());
    }
    // Checked once after the loop: a toast from any of the ten cases would still fail the test.
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(ReportProviderTest, TheDamagedGoodsReportsShareOneList)
{
    // The id is the only thing that differs between the three answers, so it tells which report
    // the shared list holds at the moment.
    const auto document = [](const std::string &id) {
        return Json{{"_id", id}, {"tanggal", "t"}, {"detail_barang", Json::array()}};
    };
    server->on("GET", "/api/v1/reports/waste_items",
               FakeServer::Reply::json(200, Json::array({document("W")})));
    server->on("GET", "/api/v1/reports/take_items",
               FakeServer::Reply::json(200, Json::array({document("T")})));
    server->on("GET", "/api/v1/reports/mutation_items",
               FakeServer::Reply::json(200, Json::array({document("M")})));
    const LaporanRequestDateModel period{"2023-07-01", "2023-07-31"};
    EXPECT_TRUE(runTask(reports().getLaporanWasteBarang(period)));
    EXPECT_EQ(reports().laporanGabunganStocking().at(0).id, "W");
    EXPECT_TRUE(runTask(reports().getLaporanTakeItem(period)));
    // Size 1 after the second report shows that the list is replaced, not appended to; otherwise
    // "W" and "T" would both be there.
    ASSERT_EQ(reports().laporanGabunganStocking().size(), 1u);
    EXPECT_EQ(reports().laporanGabunganStocking().at(0).id, "T");
    EXPECT_TRUE(runTask(reports().getLaporanMutasiStock(period)));
    EXPECT_EQ(reports().laporanGabunganStocking().at(0).id, "M");
}

// An empty period is a success; every kind of failure keeps the previous list, is shown once and
// leaves no overlay.
TEST_F(ReportProviderTest, EmptyAnswersSucceedAndFailuresKeepTheList)
{
    ReportProvider &r = reports();
    const LaporanSalesRequestModel request{"2023-07-31", "2023-07-01", {}, {}};
    server->on("GET", "/api/v1/reports/sales", FakeServer::Reply::json(200, Json::array({sale("F1", 10)})));
    ASSERT_TRUE(runTask(r.getLaporanSales(request)));
    // Created after the first successful load, so that load's signal is not counted and the later
    // counts start from zero.
    QSignalSpy changed(&r, &ReportProvider::changed);

    Json noTax = sale("F2", 10);
    // A missing key makes the record unreadable; tax is not filled in with a default.
    noTax.erase("tax");
    Json realTotal = sale("F2", 10);
    // A fraction is refused as well: 10.5 is neither rounded nor cut to 10.
    realTotal["total"] = 10.5;
    struct Case {
        FakeServer::Reply reply;
        QString toast;
    };
    // The first three replies have status 200 but an unreadable body, and the fourth is a valid
    // empty array under 201, so for this call only 200 counts as success. The 500 case shows the
    // server's own message behind its status instead of the general text.
    const std::vector<Case> failures = {
        {FakeServer::Reply::json(200, Json::array({noTax})), "Something Wrong While Getting Report Sales"},
        {FakeServer::Reply::json(200, Json::array({realTotal})),
         "Something Wrong While Getting Report Sales"},
        {FakeServer::Reply::json(200, Json::object()), "Something Wrong While Getting Report Sales"},
        {FakeServer::Reply::json(201, Json::array()), "Something Wrong While Getting Report Sales"},
        {FakeServer::Reply::json(500, {{"message", "Rusak"}}), "[ 500 ]   Rusak"},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.toast.toStdString());
        server->on("GET", "/api/v1/reports/sales", c.reply);
        EXPECT_FALSE(runTask(r.getLaporanSales(request)));
        EXPECT_TRUE(waitForToast(c.toast));
        // F1 comes from the load before the loop. The rejected records are named F2, so a list
        // that took one of them would show it.
        ASSERT_EQ(r.laporanSales().size(), 1u);
        EXPECT_EQ(r.laporanSales()[0].noTransaksi, "F1");
        EXPECT_FALSE(loading());
    }
    // Listeners are not told to redraw after a failure, since the list they show has not changed.
    EXPECT_EQ(changed.count(), 0);

    // The same empty array that failed under 201 now succeeds under 200: it clears the list and
    // sends the one signal counted below.
    server->on("GET", "/api/v1/reports/sales", FakeServer::Reply::json(200, Json::array()));
    EXPECT_TRUE(runTask(r.getLaporanSales(request)));
    EXPECT_TRUE(r.laporanSales().empty());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ReportProviderTest, TheInvoiceListComesInServerOrderOrEmpty)
{
    server->on(
        "GET", "/api/v1/sales/faktur-only",
        FakeServer::Reply::json(200, Json::array({{{"no_transaksi", "F9"}}, {{"no_transaksi", "F1"}}})));
    // The invoices are the result of the task itself, unlike the reports, which answer true or
    // false and keep a list. F9 is sent before F1 so that sorting by number would be noticed.
    const std::vector<FakturModel> invoices = runTask(reports().getDropdownFaktur());
    ASSERT_EQ(invoices.size(), 2u);
    EXPECT_EQ(invoices[0].toString(), "F9");
    EXPECT_EQ(invoices[1].toString(), "F1");
    server->on("GET", "/api/v1/sales/faktur-only",
               FakeServer::Reply::json(200, Json::array({{{"no", "F9"}}})));
    // The key is "no" instead of "no_transaksi", so the answer cannot be read. The caller gets an
    // empty vector, as it would for no invoices; the toast is what tells the two apart.
    EXPECT_TRUE(runTask(reports().getDropdownFaktur()).empty());
    EXPECT_TRUE(waitForToast("Something Wrong While Getting List Faktur"));
    EXPECT_FALSE(loading());
}

} // namespace
