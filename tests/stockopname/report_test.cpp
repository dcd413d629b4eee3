/*
 * Drives the stock count report page by clicks against a fake server and reads the document it
 * opens. A search needs a date range, then a number from that range, then at least one location;
 * the tests follow that path or stop part way to see the message shown. What the page asked for is
 * checked through the queries the server recorded. The server's replies are set before the action
 * that needs them, and a later reply for the same path replaces the earlier one.
 */
#include "stock_opname_samples.h"
#include "support/report_page_fixture.h"

#include "pages/laporan/laporan_stock_opname_screen.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/date_range_picker.h"
#include "widgets/dropdown_menu.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using samples::Json;

namespace
{

const std::string numbersPath = "/api/v1/stock_opnames/get-number";
const std::string reportPath = "/api/v1/stock_opnames/report";

class StockOpnameReportTest : public ReportPageFixture<LaporanStockOpnameScreen>
{
protected:
    // The base fixture has to be set up first because the server is used right after it. The
    // replies are in place before the page is shown, so its requests find an answer.
    void SetUp() override
    {
        ReportPageFixture::SetUp();
        server->on("GET", numbersPath, FakeServer::Reply::json(200, Json::array({"SO-1", "SO-2"})));
        server->on("GET", reportPath, FakeServer::Reply::json(200, Json::array({samples::count("SO-1")})));
        show(new LaporanStockOpnameScreen);
    }

    void pickJuly() { ReportPageFixture::pickJuly(*page); }

    // Clicks "Cari Laporan"; the document's lines once it has been opened.
    QStringList searchAndRead()
    {
        return pressAndRead([&] { page->searchButton()->click(); }, QStringLiteral("laporan-stock-opname"));
    }

    void expectToastOnSearch(const QString &text)
    {
        // The same text may still be listed from an earlier search, so its mere presence proves
        // nothing. The count has to grow, for example from 1 to 2, before the click is taken as
        // answered.
        const qsizetype before = toasts().count(text);
        page->searchButton()->click();
        EXPECT_TRUE(waitFor([&] { return toasts().count(text) > before; })) << text.toStdString();
    }
};

TEST_F(StockOpnameReportTest, TheDocumentListsEveryCountWithItsTotals)
{
    // Replaces the default answer with three counts. The first adds up to 10 + 1000 = 1,010 in
    // stock, 7 + 1500 = 1,507 counted and -3 + 500 = 497 difference. With 5, 2 and -3 from the
    // second and zeros from the empty third, the grand total is 1,015, 1,509 and 494.
    server->on(
        "GET", reportPath,
        FakeServer::Reply::json(
            200, Json::array(
                     {samples::count("SO-1", Json::array({samples::line("899111", 10, 7, "SO-1"),
                                                          samples::line("899222", 1000, 1500, "SO-1")})),
                      samples::count("SO-2", Json::array({samples::line("899333", 5, 2, "SO-2")}), "RETURN"),
                      samples::count("SO-3")})));
    pickJuly();
    choose(page->nomor(), "SO-1");
    page->toko()->click();
    page->retur()->click();
    const QStringList lines = searchAndRead();
    // One joined text lets each expected piece be found wherever it stands. This checks presence
    // only, not the order of the pieces or how often they occur.
    const QString all = lines.join('|');
    for (const QString &text : QStringList{
             "LAPORAN OPNAME SUMMARY", "Tanggal : 01-07-2023 s/d 31-07-2023",
             "Lokasi : TOKO | No Stock Opname : SO-1", "Lokasi : RETURN | No Stock Opname : SO-2",
             "Lokasi : TOKO | No Stock Opname : SO-3", "Kode Nama Barang S.Sys S.Opn Selisih",
             "899111 KOPI BUBUK 10 7 -3", "899222 KOPI BUBUK 1,000 1,500 500", "Sub Total 1,010 1,507 497",
             "Sub Total 5 2 -3", "Sub Total 0 0 0", "Grand Total 1,015 1,509 494", "Dibuat Oleh,", "KASIR1"})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n in: " << lines.join('\n').toStdString();
    // Both locations are ticked, which is sent as ALL rather than as two values.
    EXPECT_EQ(server->requestsTo("GET", reportPath).back().query, "no_stock_opname=SO-1&sort=&filter=ALL");
    EXPECT_EQ(server->requestsTo("GET", numbersPath).back().query,
              "start_date=2023-07-01&end_date=2023-07-31");
}

TEST_F(StockOpnameReportTest, SearchingChecksTheNumberThenTheLocation)
{
    expectToastOnSearch("Mohon Pilih Nomor Stock Opname");
    pickJuly();
    choose(page->nomor(), "SO-2");
    expectToastOnSearch("Mohon Pilih Filter Lokasi");
    // A new range drops the chosen number.
    page->rangePicker()->pick(QDate(2023, 8, 1));
    // The second pick completes the range that the first one began, here 1 to 2 August.
    page->rangePicker()->pick(QDate(2023, 8, 2));
    page->toko()->click();
    EXPECT_EQ(page->nomor()->shownText(), "Silahkan Pilih");
    expectToastOnSearch("Mohon Pilih Nomor Stock Opname");
    // The new range's numbers are asked for; no report was.
    EXPECT_TRUE(waitFor([&] { return server->requestsTo("GET", numbersPath).size() == 2u; }));
    // Waits for the overlay to end before checking that no report was requested, so the check is
    // not made while the page is still busy.
    EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
    EXPECT_TRUE(server->requestsTo("GET", reportPath).empty());
}

TEST_F(StockOpnameReportTest, TheRequestCarriesTheChosenOrderAndLocations)
{
    pickJuly();
    choose(page->nomor(), "SO-2");
    struct Case {
        std::function<void()> act;
        std::string query;
    };
    // The cases build on each other: ticks and order stay as the previous case left them.
    // Locations go from TOKO to both (ALL), and then to RETURN when the second click on toko takes
    // its tick away.
    const std::vector<Case> cases = {
        {[this] { page->toko()->click(); }, "no_stock_opname=SO-2&sort=&filter=TOKO"},
        {[this] { page->order(SortBy::kode_barang)->click(); },
         "no_stock_opname=SO-2&sort=kode_barang&filter=TOKO"},
        {[this] { page->retur()->click(); }, "no_stock_opname=SO-2&sort=kode_barang&filter=ALL"},
        {[this] {
             page->toko()->click();
             page->order(SortBy::waktu)->click();
         },
         "no_stock_opname=SO-2&sort=waktu&filter=RETURN"},
        {[this] { page->order(SortBy::nama_barang)->click(); },
         "no_stock_opname=SO-2&sort=nama_barang&filter=RETURN"},
    };
    // This order is shown as checked from the start, yet the first case expects an empty sort. The
    // key is sent only after the button has been clicked, as in the second case.
    EXPECT_TRUE(page->order(SortBy::kode_barang)->isChecked());
    for (const Case &c : cases) {
        c.act();
        // The text is not needed here, but reading it waits for the document, so the next case
        // starts after this search has finished.
        searchAndRead();
        EXPECT_EQ(server->requestsTo("GET", reportPath).back().query, c.query);
    }
}

TEST_F(StockOpnameReportTest, AnEmptyAnswerPrintsNothing)
{
    server->on("GET", reportPath, FakeServer::Reply::json(200, Json::array()));
    pickJuly();
    choose(page->nomor(), "SO-1");
    page->toko()->click();
    // An empty array is a successful answer, so the page has to tell it apart itself: a message,
    // the overlay ended and no document opened.
    expectToastOnSearch("Data Kosong");
    EXPECT_FALSE(Providers::get<UtilityProvider>().isLoading());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StockOpnameReportTest, ClosedWhileTheReportIsOnItsWay)
{
    pickJuly();
    choose(page->nomor(), "SO-1");
    page->toko()->click();
    // The answer is held back until releaseHanging, which leaves time to close the page in
    // between. Its body is an empty array because a living page would answer that with "Data
    // Kosong", so a late reaction would be noticed.
    server->on("GET", reportPath, FakeServer::Reply{.status = 200, .body = "[]", .hang = true});
    page->searchButton()->click();
    // The request must have reached the server before the page goes, otherwise there would be no
    // answer on its way to test.
    ASSERT_TRUE(waitFor([&] { return !server->requestsTo("GET", reportPath).empty(); }));
    page.reset();
    ASSERT_TRUE(Providers::get<UtilityProvider>().isLoading());
    server->releaseHanging();
    // The overlay ends once the answer has been dropped; by then a toast would have been shown.
    EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
    EXPECT_FALSE(toasts().contains("Data Kosong"));
}

} // namespace
