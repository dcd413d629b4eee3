// The summary page against scripted answers: what goes over the wire, a failed call beside
// answered ones, the keys and clicks that lead to the reports, and a page closed while it waits.
#include "summary/ringkasan_fixture.h"

#include "pages/laporan/fast_moving_screen.h"
#include "pages/laporan/margin_per_faktur_screen.h"
#include "pages/laporan/penjualan_faktur_screen.h"
#include "pages/laporan/penjualan_kasir_screen.h"
#include "pages/laporan/persediaan_screen.h"
#include "pages/master/supplier_screen.h"
#include "pages/menu_entry_row.h"
#include "pages/sidebar_menu.h"
#include "promo/promo_samples.h"
#include "provider/transaction_provider.h"
#include "support/run_task.h"
#include "utility/amount_text.h"
#include "widgets/date_range_picker.h"

#include <QSignalSpy>
#include <QUrlQuery>

namespace
{

using Reply = FakeServer::Reply;
using nlohmann::ordered_json;

const std::string cashierPath = "/api/v1/reports/sales/pendapatan-kasir";
const std::string salesPath = "/api/v1/reports/sales";
const std::string bestPath = "/api/v1/reports/sales/best-seller";
const std::string stockPath = "/api/v1/reports/stocks";
const std::string countPath = "/api/v1/stock_opnames/status";
const std::string promoPath = "/api/v1/promos";
// Copies of the strings above, so it has to stay below them: globals of one source file are
// initialised in the order they are defined.
const std::vector<std::string> summaryPaths = {cashierPath, salesPath, bestPath,
                                               stockPath,   countPath, promoPath};

// Gives yyyy-MM-dd, the form in which the dates are both scripted into the replies and compared
// with the queries.
std::string iso(QDate day)
{
    return day.toString(Qt::ISODate).toStdString();
}

class RingkasanPageTest : public RingkasanFixture
{
protected:
    // Scripts one answer for each of the six calls but does not start the program. Each test calls
    // startLoggedIn() itself, so it can first replace a reply, as the tests with failing or
    // hanging calls do.
    void SetUp() override
    {
        RingkasanFixture::SetUp();
        storeSession();
        // The records are dated relative to the current day, because the page compares today with
        // yesterday. On the first of a month yesterday belongs to the month before, which is why
        // the tests below check no exact figure of a month tile.
        const QDate today = QDate::currentDate();
        // Two cashiers on two days: today's 150,000 against yesterday's 100,000 gives the 50% rise
        // the tiles expect, and so does the margin of 30,000 against 20,000.
        server->on(
            "GET", cashierPath,
            Reply::json(200, ordered_json::array({cashierDay("kasir1", today, 150000, 30000),
                                                  cashierDay("kasir2", today.addDays(-1), 100000, 20000)})));
        // Two invoices today and one yesterday: the tile shows "2 faktur" and a rise of 100%.
        server->on("GET", salesPath,
                   Reply::json(200, ordered_json::array({invoice("FJ1", today), invoice("FJ2", today),
                                                         invoice("FJ3", today.addDays(-1))})));
        server->on("GET", bestPath,
                   Reply::json(200, ordered_json::array({bestSeller("SABUN MANDI", 90000, 12),
                                                         bestSeller("SIKAT GIGI", 60000, 20)})));
        // Stocks of 7, 0 and -2 cover both sides of the limit: zero and negative stock count as
        // out of stock, so the tile expects 2.
        ordered_json empty = stockItem("BRG2", 0);
        server->on(
            "GET", stockPath,
            Reply::json(200, ordered_json::array({stockItem("BRG1", 7), empty, stockItem("BRG3", -2)})));
        // An empty body with status 200 is the answer for no running count; the tile then reads
        // "Tidak berjalan".
        server->on("GET", countPath, Reply::text(200, ""));
        // The sample is made active with an end three days ahead, inside the seven days the tile
        // looks at. It is the one promotion expected there, so the gift promotion beside it must
        // stay outside that count.
        ordered_json ending = promosamples::percentPromo();
        ending["status"] = true;
        ending["berlaku_promo"] = iso(today.addDays(3));
        server->on("GET", promoPath,
                   Reply::json(200, ordered_json::array({promosamples::giftPromo(), ending})));
    }

    // The purchase value follows from the other two, so the record adds up: a total of 150,000
    // with a margin of 30,000 gives a "harga_beli" of 120,000. The closing balance equals the
    // total because the opening one is 0.
    static ordered_json cashierDay(const std::string &kasir, QDate day, qint64 total, qint64 margin)
    {
        return {{"kasir", kasir},
                {"tanggal", iso(day)},
                {"sub_total", total},
                {"diskon", 0},
                {"harga_beli", total - margin},
                {"total_jual", total},
                {"margin", margin},
                {"saldo_awal", 0},
                {"saldo_akhir", total}};
    }
    // The amounts are the same for all invoices, since the tests in this file check only how many
    // there are on a day.
    static ordered_json invoice(const std::string &number, QDate day)
    {
        return {{"no_transaksi", number},
                {"tanggal", iso(day)},
                {"jam", iso(day) + "T03:00:00.000Z"},
                {"kasir", "kasir1"},
                {"sub_total", 1000},
                {"total", 1000},
                {"diskon", 0},
                {"pembulatan", 0},
                {"tax", 0}};
    }
    // The unit price is a whole-number division, so pass a value that qty divides evenly: 90,000 /
    // 12 gives 7,500. A qty of 0 would divide by zero.
    static ordered_json bestSeller(const std::string &name, qint64 value, qint64 qty)
    {
        return {{"barcode", "899"},          {"nama_barang", name},         {"stock", 5},
                {"harga_beli", 100},         {"sub_total_beli", 100 * qty}, {"qty_jual", qty},
                {"harga_jual", value / qty}, {"sub_total_jual", value}};
    }
    // Only the code and the shop stock vary; "stock_toko" is the value that decides whether the
    // item counts as out of stock.
    static ordered_json stockItem(const std::string &code, qint64 stock)
    {
        return {{"kode_barang", code},
                {"barcode", "899" + code},
                {"nama_barang", "BARANG " + code},
                {"nama_supplier", "-"},
                {"harga_beli", 100},
                {"last_jual", "-"},
                {"harga_jual", 150},
                {"disc", 0},
                {"disc_rp", 0},
                {"stock_toko", stock},
                {"stock_return", 0}};
    }

    // The query of the one request that reached `path`.
    QUrlQuery queryOf(const std::string &path) const
    {
        // Clear the recorded requests before the page loads, or calls from the start of the
        // program could count too. A wrong number is reported with EXPECT because ASSERT cannot be
        // used in a function that returns a value; with no request at all the empty query makes
        // the caller's comparisons fail instead of crashing.
        const auto sent = server->requestsTo("GET", path);
        EXPECT_EQ(sent.size(), 1u) << path;
        return sent.empty() ? QUrlQuery() : QUrlQuery(QString::fromStdString(sent.back().query));
    }

    // Null while a page that is not a ReportPage is shown, or none at all.
    static ReportPage *shownReport() { return shown<ReportPage>(); }
    // Gives nullopt in three cases: no report is shown, the report has no range picker, or nothing
    // is picked. Callers therefore wait for the expected page first, otherwise a nullopt could
    // just mean that the report has not opened yet.
    static std::optional<DateRangeSelection> pickedRange()
    {
        ReportPage *report = shownReport();
        return report && report->rangePicker() ? report->rangePicker()->selection() : std::nullopt;
    }
};

// Checks both ends of a load: the query of each call as the server received it, then the figures
// the page makes from the scripted answers.
TEST_F(RingkasanPageTest, AsksTheReportsForThePeriodsItComparesAndShowsTheirSums)
{
    startLoggedIn();
    // Drops what the program asked while starting, so that queryOf() can insist on a single
    // request per path.
    server->clearRequests();
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    // Built from the same day as the scripted records, so the expected dates come from the periods
    // and are not worked out a second time here.
    const SummaryPeriods periods(QDate::currentDate());
    const QString from = QString::fromStdString(iso(periods.fetched().first));
    const QString today = QString::fromStdString(iso(periods.today()));

    // One request spans all the periods to be compared, from the start of fetched() to today,
    // instead of one request per period.
    const QUrlQuery cashier = queryOf(cashierPath);
    EXPECT_EQ(cashier.queryItemValue("start_date"), from);
    EXPECT_EQ(cashier.queryItemValue("end_date"), today);
    EXPECT_EQ(cashier.queryItemValue("kasir"), "semua");
    const QUrlQuery sales = queryOf(salesPath);
    EXPECT_EQ(sales.queryItemValue("start_date"), from);
    EXPECT_EQ(sales.queryItemValue("end_date"), today);
    // The best sellers cover only the chart's last days, so their start date differs from that of
    // the two calls above.
    const QUrlQuery best = queryOf(bestPath);
    EXPECT_EQ(best.queryItemValue("start_date"), QString::fromStdString(iso(periods.lastDays().first)));
    EXPECT_EQ(best.queryItemValue("end_date"), today);
    EXPECT_EQ(best.queryItemValue("type"), "NILAI");
    EXPECT_EQ(best.queryItemValue("data_length"), "10");
    EXPECT_EQ(queryOf(stockPath).queryItemValue("kode_sub_kategori"), "ALL");
    // These two calls have no parameters to check; queryOf() is called just for its check that
    // exactly one request arrived.
    queryOf(countPath);
    queryOf(promoPath);

    struct Case {
        Tile tile;
        QString figure;
        QString detail;
    };
    // The page without a calendar comes last: the focus then lands on its "Cari Laporan", from
    // where the window's page keys do not open another page.
    const std::vector<Case> cases = {
        {Tile::salesToday, "Rp 150.000", "↑ 50% · kemarin Rp 100 rb"},
        {Tile::marginToday, "Rp 30.000", "↑ 50% · kemarin Rp 20 rb"},
        {Tile::invoicesToday, "2 faktur", "↑ 100% · kemarin 1"},
        {Tile::outOfStock, "2 barang", "stok toko 0 atau kurang"},
        {Tile::stockCount, "Tidak berjalan", "stock opname bisa dimulai"},
        {Tile::promosEnding, "1 promo", "berakhir dalam 7 hari"},
    };
    // The trace puts the tile's title into a failure message, which would otherwise show only the
    // texts that differ.
    for (const Case &c : cases) {
        SCOPED_TRACE(page->tile(c.tile)->title().toStdString());
        EXPECT_EQ(page->tile(c.tile)->figure(), c.figure);
        EXPECT_EQ(page->tile(c.tile)->detail(), c.detail);
    }
    // The parentheses around the expected bar are needed: braces do not keep the macro from
    // splitting its arguments at the commas.
    EXPECT_EQ(page->bestSellerChart()->bars().at(0),
              (ChartBar{"SABUN MANDI", 90000, "SABUN MANDI\nRp 90.000 · 12 terjual"}));
}

// One call fails, one hangs and four are answered, which shows that each part of the page depends
// on its own call alone.
TEST_F(RingkasanPageTest, AFailedCallShowsItsErrorInItsOwnPartsWithoutOverlayOrToast)
{
    // Replaces the reply from SetUp(), and has to do so before the page sends its calls.
    server->on("GET", cashierPath, Reply::json(500, {{"message", "Laporan kasir rusak"}}));
    // The count's answer waits: meanwhile its tile says it is loading, and the page stays usable.
    Reply waitingCount = Reply::text(200, "");
    // Holds the answer back until releaseHanging(), so the state in between can be checked without
    // racing the server.
    waitingCount.hang = true;
    server->on("GET", countPath, waitingCount);
    startLoggedIn();
    RingkasanScreen *page = pressCtrlR();
    ASSERT_TRUE(page);
    // The failure has to show while the count is still open; a page that waited for all its
    // answers would time out here.
    ASSERT_TRUE(waitFor([&] { return page->tile(Tile::salesToday)->failed(); }));
    EXPECT_TRUE(page->tile(Tile::stockCount)->loading());
    EXPECT_EQ(page->tile(Tile::stockCount)->figure(), "Memuat…");
    EXPECT_FALSE(loading()) << "the summary never raises the blocking overlay";
    // A failed call counts as finished but a waiting one does not, so isLoaded() turns true only
    // after the release below.
    EXPECT_FALSE(page->isLoaded());
    server->releaseHanging();
    ASSERT_TRUE(waitFor([&] { return page->isLoaded(); }));

    const QString failure = "[ 500 ]   Laporan kasir rusak";
    // These four tiles and the two charts below are all fed by the cashier call, so they share its
    // error text.
    for (Tile tile : {Tile::salesToday, Tile::marginToday, Tile::salesMonth, Tile::marginMonth}) {
        SCOPED_TRACE(page->tile(tile)->title().toStdString());
        EXPECT_TRUE(page->tile(tile)->failed());
        EXPECT_EQ(page->tile(tile)->figure(), "Gagal dimuat");
        EXPECT_EQ(page->tile(tile)->detail(), failure);
    }
    EXPECT_EQ(page->dailyChart()->stateText(), failure);
    EXPECT_EQ(page->cashierChart()->stateText(), failure);
    // The remaining five of the nine tiles draw on other calls and must not be pulled down by the
    // failed one.
    for (Tile tile :
         {Tile::invoicesToday, Tile::invoicesMonth, Tile::outOfStock, Tile::stockCount, Tile::promosEnding})
        EXPECT_FALSE(page->tile(tile)->failed()) << page->tile(tile)->title().toStdString();
    EXPECT_EQ(page->tile(Tile::invoicesToday)->figure(), "2 faktur");
    EXPECT_EQ(page->bestSellerChart()->bars().size(), 2u);
    EXPECT_TRUE(page->bestSellerChart()->stateText().isEmpty());
    // The error belongs in the affected parts only, so a toast here would announce it a second
    // time.
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('\n').toStdString();

    // A session that ended still leads to the lock screen.
    server->on("GET", countPath, Reply::text(200, ""));
    // A 401 is treated unlike the 500 above: it does not stay inside a tile but takes the user
    // away from the page. The count gets an answer that does not hang first, so the reload is not
    // held up by it.
    server->on("GET", promoPath, Reply::json(401, {{"message", "Unauthorized"}}));
    QTest::keyClick(page, Qt::Key_F5);
    ASSERT_TRUE(waitFor([] { return routes().contains("/lockscreen"); }));
}

// Walks from the summary to the reports by key and by mouse, and checks that each report opens
// with the period of the tile or bar that led to it.
TEST_F(RingkasanPageTest, KeysAndClicksLeadToTheReportsWithTheirPeriods)
{
    startLoggedIn();
    ASSERT_TRUE(shown<SupplierScreen>()) << "the main window still starts on its first page";
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    EXPECT_TRUE(home()->menu()->row("Ringkasan")->isHighlighted());
    const SummaryPeriods periods(QDate::currentDate());

    // F5 asks every call again.
    server->clearRequests();
    // Created after the first load, so the only signal it can count is that of the reload.
    QSignalSpy loaded(page, &RingkasanScreen::loaded);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return loaded.size() == 1; }));
    for (const std::string &path : summaryPaths)
        EXPECT_EQ(server->requestsTo("GET", path).size(), 1u) << path;

    // The page opens with the keyboard on the first tile: Enter opens today's invoices.
    ASSERT_EQ(QApplication::focusWidget(), page->tile(Tile::salesToday));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return shown<PenjualanFakturScreen>(); }));
    // A single day is a range whose first and last day are the same.
    EXPECT_EQ(pickedRange(), (DateRangeSelection{periods.today(), periods.today()}));
    EXPECT_TRUE(home()->menu()->row("Laporan Penjualan Faktur")->isHighlighted());

    // The report's own key picks nothing: the report opens as it always does.
    openLoaded();
    // Alt+1 opens the same report as the tile did. Going through a fresh summary page first means
    // that the range picked before would show up here if it were carried over.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1, Qt::AltModifier);
    ASSERT_TRUE(waitFor([] { return shown<PenjualanFakturScreen>() != nullptr; }));
    EXPECT_EQ(pickedRange(), std::nullopt);

    // One way out of the summary: act triggers it, opened recognises the page it leads to, and
    // range is what that page's picker must hold, nullopt where it has no calendar.
    struct Case {
        const char *what;
        std::function<void(RingkasanScreen *)> act;
        std::function<bool()> opened;
        std::optional<DateRangeSelection> range;
    };
    // Bars count from 0, so the fifth day is the first day plus 4 and belongs to barRect(4) below.
    const QDate fifthDay = periods.lastDays().first.addDays(4);
    // The page without a calendar comes last: the focus then lands on its "Cari Laporan", from
    // where the window's page keys do not open another page.
    const std::vector<Case> cases = {
        {"the month's margin tile",
         [](RingkasanScreen *p) { QTest::mouseClick(p->tile(Tile::marginMonth), Qt::LeftButton); },
         [] { return shown<MarginPerFakturScreen>() != nullptr; },
         DateRangeSelection{periods.month().first, periods.month().last}},
        {"the fifth day's bar",
         [](RingkasanScreen *p) {
             BarChart *chart = p->dailyChart();
             QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barRect(4).center());
         },
         [] { return shown<PenjualanFakturScreen>() != nullptr; }, DateRangeSelection{fifthDay, fifthDay}},
        {"Enter on the best sellers' chart",
         [](RingkasanScreen *p) {
             // The key events are sent to the chart directly. Down moves the selection before
             // Enter, yet the report opens for the whole span of the chart, since a bar here
             // stands for an item and not for a day.
             p->bestSellerChart()->setFocus();
             QTest::keyClick(p->bestSellerChart(), Qt::Key_Down);
             QTest::keyClick(p->bestSellerChart(), Qt::Key_Return);
         },
         [] { return shown<FastMovingScreen>() != nullptr; },
         DateRangeSelection{periods.lastDays().first, periods.lastDays().last}},
        {"a cashier's bar",
         [](RingkasanScreen *p) {
             // A cashier's bar sums up the month, so the month is the expected range and not a
             // single day.
             BarChart *chart = p->cashierChart();
             QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barRect(0).center());
         },
         [] { return shown<PenjualanKasirScreen>() != nullptr; },
         DateRangeSelection{periods.month().first, periods.month().last}},
        {"the stock tile",
         [](RingkasanScreen *p) { QTest::keyClick(p->tile(Tile::outOfStock), Qt::Key_Enter); },
         [] { return shown<PersediaanScreen>() != nullptr; }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own summary page, because the action of the previous one left a
        // report on screen.
        RingkasanScreen *summary = openLoaded();
        ASSERT_TRUE(summary);
        c.act(summary);
        // The page changes some time after the key or click, so the range may be read only once
        // the new page is shown.
        ASSERT_TRUE(waitFor(c.opened));
        EXPECT_EQ(pickedRange(), c.range);
    }
}

// Nobody presses F5 here: the transaction provider's booking alone has to make the open page load
// again.
TEST_F(RingkasanPageTest, ABookingReloadsThePageItShowsOn)
{
    server->on("POST", "/api/v1/add_items", Reply::json(201, {{"message", "TS-0001"}}));
    startLoggedIn();
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    // Clearing the requests and creating the spy come after the first load and before the booking,
    // so both count the reload alone.
    server->clearRequests();
    QSignalSpy loaded(page, &RingkasanScreen::loaded);
    CartBarangModel line;
    line.barcode = "8991001";
    line.qty = 1;
    // Runs the task to its end; the message of the server's 201 reply comes back as the booking's
    // number.
    const std::optional<QString> booked = testsupport::runTask(
        Providers::get<TransactionProvider>().sendTransaction(SendTransactionModel{{line}}, "ADD"));
    EXPECT_EQ(booked, "TS-0001");
    ASSERT_TRUE(waitFor([&] { return loaded.size() == 1; }));
    // Exactly one request per path: the booking must cause a full reload, but not two of them.
    for (const std::string &path : summaryPaths)
        EXPECT_EQ(server->requestsTo("GET", path).size(), 1u) << path;
}

// Closes the page with five calls still open, then lets their answers go and checks that a new
// page is unaffected.
TEST_F(RingkasanPageTest, LeavingThePageWhileItWaitsLeavesNoTraceWhenTheAnswersArrive)
{
    Reply hanging = Reply::json(200, ordered_json::array());
    hanging.hang = true;
    // The stock-count call is left out and answers at once, so the page is closed half loaded.
    for (const std::string &path : {cashierPath, salesPath, bestPath, stockPath, promoPath})
        server->on("GET", path, hanging);
    startLoggedIn();
    // A QPointer turns null when its object is destroyed, which is how the test can tell that the
    // page is really gone and not just hidden.
    QPointer<RingkasanScreen> page = pressCtrlR();
    ASSERT_TRUE(page);
    // Makes sure that at least the promotion call has reached the server before the page is
    // closed; otherwise there might be nothing left to arrive late.
    ASSERT_TRUE(waitFor([&] { return server->requestsTo("GET", promoPath).size() == 1; }));
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return page.isNull() && shown<SupplierScreen>(); }));
    // Must come after the page has been destroyed, or the answers could still find it alive and
    // the test would prove nothing.
    server->releaseHanging();
    // The page opened again gets answers at once; the late ones of the closed page touch nothing.
    for (const std::string &path : {cashierPath, salesPath, bestPath, stockPath, promoPath})
        server->on("GET", path, Reply::json(200, ordered_json::array()));
    RingkasanScreen *again = openLoaded();
    ASSERT_TRUE(again);
    // Empty arrays are a valid answer: the tile shows a sum of zero, not a failure.
    EXPECT_EQ(again->tile(Tile::salesToday)->figure(), "Rp 0");
    EXPECT_FALSE(loading());
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('\n').toStdString();
}

} // namespace
