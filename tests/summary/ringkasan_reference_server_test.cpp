// The summary page in the main window against the reference server's demo shop: every figure is
// held against a sum the test makes itself from the report calls' own answers.
#ifdef BACKOFFICE_WITH_SERVER

#include "summary/ringkasan_fixture.h"

#include "domain/models/promo_model.h"
#include "domain/models/send_transaction_model.h"
#include "provider/promo_provider.h"
#include "provider/stock_opname_provider.h"
#include "provider/transaction_provider.h"
#include "support/demo_server.h"
#include "support/run_task.h"
#include "utility/amount_text.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <filesystem>
#include <httplib.h>
#include <map>
#include <random>
#include <thread>

namespace
{

using nlohmann::json;

// Runs the program against a real server with a generated shop instead of scripted replies. The
// tests ask that server the same questions over a connection of their own and work out the
// expected figures from the answers. A wrong sum on the page therefore shows up without any
// amounts of the demo data being written down here.
class RingkasanReferenceServerTest : public RingkasanFixture
{
protected:
    // The order matters: the sales go into the database before the server starts, the token exists
    // only after the start, and the session must be stored before the program starts, because that
    // is where it finds its login.
    void SetUp() override
    {
        RingkasanFixture::SetUp();
        m_demo = std::make_unique<DemoServer>(
            "ringkasan", bo::DemoSize{.items = 300, .suppliers = 5, .salesLines = 12000});
        sellToday();
        // An empty token means the server did not come up; without one no later call could be
        // authorised.
        const std::string token = m_demo->start();
        ASSERT_FALSE(token.empty());
        storeSession(QString::fromStdString(token));
        startLoggedIn();
    }

    void TearDown() override
    {
        // The base fixture goes first, so the server still exists while the program's side is
        // taken down.
        RingkasanFixture::TearDown();
        m_demo.reset();
    }

    // The demo's tills stop yesterday: two sales of today, by two cashiers, as a till records them.
    void sellToday()
    {
        // Writes straight to the database, as no server is running yet. The sale and its line are
        // inserted in one transaction, so a failure cannot leave a sale without its line.
        auto db = m_demo->server().database().session();
        // The date is the local day, by which the periods are built, while the time beside it is
        // stored in UTC.
        const std::string today = iso(QDate::currentDate());
        const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        db->transaction([&] {
            // Number, cashier, quantity and unit price: 3 × 12,500 = 37,500 and 1 × 40,000 give
            // the 77,500 expected of today's tile.
            const std::vector<std::tuple<std::string, std::string, std::int64_t, std::int64_t>> sales = {
                {"FJTEST-0001", "kasir1", 3, 12500}, {"FJTEST-0002", "kasir2", 1, 40000}};
            for (const auto &[number, cashier, qty, price] : sales) {
                // The insert gives back the key of the new sale, which ties the line below to it.
                const std::int64_t sale = db->insert(
                    "INSERT INTO sales(no_transaksi, tanggal, jam, kasir, sub_total, diskon, pembulatan, "
                    "tax, total) VALUES (?, ?, ?, ?, ?, 0, 0, 0, ?)",
                    {number, today, now, cashier, qty * price, qty * price});
                // Both lines sell item 1, so the demo shop must contain it. The purchase price is
                // four fifths of the selling price, multiplied first so that nothing is lost to
                // rounding: 12,500 × 4 / 5 = 10,000.
                db->execute("INSERT INTO sales_lines(sale_id, item_id, qty, harga_beli, harga_jual, diskon, "
                            "sub_total) "
                            "VALUES (?, 1, ?, ?, ?, 0, ?)",
                            {sale, qty, price * 4 / 5, price, qty * price});
            }
        });
    }

    // Another PC starts a count of the shop; answers its number.
    std::string startCountElsewhere()
    {
        // A GET, yet it changes the shop: this call starts the count. It bypasses the program,
        // which therefore learns of the count only when it asks the server again.
        const auto answer =
            httplib::Client("127.0.0.1", m_demo->port())
                .Get("/api/v1/stock_opnames",
                     {{"location", "TOKO"}, {"jam", "08:00"}, {"tanggal", iso(QDate::currentDate())}},
                     {{"Authorization", "Bearer " + m_demo->token()}});
        EXPECT_TRUE(answer);
        // Without a connection there is no reply to read, so the function ends here with an empty
        // number; the failure is already recorded.
        if (!answer) return {};
        EXPECT_EQ(answer->status, 200) << answer->body;
        return answer->body;
    }

    static std::string iso(QDate day) { return day.toString(Qt::ISODate).toStdString(); }

    // A report call as another program makes it.
    json get(const std::string &path, const httplib::Params &query = {})
    {
        // Each call uses a new client with the demo's token and shares nothing with the program's
        // own connection.
        const auto answer =
            httplib::Client("127.0.0.1", m_demo->port())
                .Get("/api/v1/" + path, query, {{"Authorization", "Bearer " + m_demo->token()}});
        EXPECT_TRUE(answer);
        if (!answer) return json();
        // A wrong status is recorded but does not stop the function; if the body is then not JSON,
        // parse() throws and ends the test.
        EXPECT_EQ(answer->status, 200) << path << ": " << answer->body;
        // An empty body is a valid answer, as when no count is running, but parse() would reject
        // it, so it becomes a null value.
        return answer->body.empty() ? json() : json::parse(answer->body);
    }
    // Takes the query by value, so the dates are added to a copy and the caller's parameters stay
    // as they were. Both ends of the range are sent.
    json over(const std::string &path, DayRange range, httplib::Params query = {})
    {
        query.emplace("start_date", iso(range.first));
        query.emplace("end_date", iso(range.last));
        return get(path, query);
    }

    // The sum of `key` over the records whose "tanggal" lies in `range`.
    static qint64 sum(const json &records, const char *key, DayRange range)
    {
        // A null key counts the records instead of adding up a field: over the invoices of today
        // it gives 2, for the two sales sellToday() added. A record without the wanted field
        // throws, so a renamed field cannot pass as zero.
        qint64 total = 0;
        for (const json &record : records)
            if (range.contains(QDate::fromString(
                    QString::fromStdString(record.at("tanggal").get<std::string>()), Qt::ISODate)))
                total += key ? record.at(key).get<qint64>() : 1;
        return total;
    }

    // Created in SetUp() and released in TearDown(), so each test has its own shop and can book
    // into it without affecting the others.
    std::unique_ptr<DemoServer> m_demo;
};

// Works out the expected text of all nine tiles from the server's raw records and compares it with
// what the page shows.
TEST_F(RingkasanReferenceServerTest, EveryTileShowsTheSumOfTheReportCalls)
{
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    const SummaryPeriods periods(QDate::currentDate());
    // Fetches the same span as the page in one call; sum() then picks out the day, the month and
    // the periods they are compared with.
    const json cashier = over("reports/sales/pendapatan-kasir", periods.fetched(), {{"kasir", "semua"}});
    const json invoices = over("reports/sales", periods.fetched());
    const json stock = get("reports/stocks", {{"kode_sub_kategori", "ALL"}, {"sort_by", "kode_barang"}});
    const json promos = get("promos");
    // Guards against an empty shop, where sums of zero on both sides would match and prove
    // nothing.
    ASSERT_FALSE(cashier.empty());
    ASSERT_FALSE(invoices.empty());

    // The comparison gives 0 or 1, so adding it up counts the items with a shop stock of zero or
    // less.
    qint64 outOfStock = 0;
    for (const json &item : stock)
        outOfStock += item.at("stock_toko").get<qint64>() <= 0;
    qint64 ending = 0;
    for (const json &promo : promos) {
        // Only the first ten characters are the date; a time may follow them.
        const QDate end = QDate::fromString(
            QString::fromStdString(promo.at("berlaku_promo").get<std::string>()).left(10), Qt::ISODate);
        // Today counts as the first of the seven days, hence today plus 6 as the last: a promotion
        // ending on that day is counted, one ending a day later is not. An inactive one is left
        // out whatever its date.
        ending +=
            promo.at("status").get<bool>() && end >= periods.today() && end <= periods.today().addDays(6);
    }

    using namespace AmountText;
    // Builds the line under the figure, such as "↑ 50% · kemarin Rp 100 rb". The same AmountText
    // functions are used for all the expected texts, so this test is about the sums; the literal
    // figures at its end pin down the format.
    const auto compared = [](qint64 current, qint64 previous, const QString &before,
                             const QString &previousText) {
        return change(current, previous) + " · " + before + ' ' + previousText;
    };
    // The current amount is written in full and the earlier one in short form, as the tile has
    // less room for the comparison.
    const auto money = [&](const char *key, DayRange now, DayRange before, const QString &word) {
        const qint64 a = sum(cashier, key, now), b = sum(cashier, key, before);
        return std::pair{fullRupiah(a), compared(a, b, word, shortRupiah(b))};
    };
    // Passes a null key to sum(), so it counts invoices where money() adds up amounts.
    const auto number = [&](DayRange now, DayRange before, const QString &word) {
        const qint64 a = sum(invoices, nullptr, now), b = sum(invoices, nullptr, before);
        return std::pair{count(a) + " faktur", compared(a, b, word, count(b))};
    };
    struct Case {
        Tile tile;
        std::pair<QString, QString> shown;
    };
    // The stock count is the one entry with fixed text: the demo shop has no count running until a
    // test starts one.
    const std::vector<Case> cases = {
        {Tile::salesToday, money("total_jual", periods.day(), periods.previousDay(), "kemarin")},
        {Tile::marginToday, money("margin", periods.day(), periods.previousDay(), "kemarin")},
        {Tile::salesMonth, money("total_jual", periods.month(), periods.previousMonth(), "bulan lalu")},
        {Tile::marginMonth, money("margin", periods.month(), periods.previousMonth(), "bulan lalu")},
        {Tile::invoicesToday, number(periods.day(), periods.previousDay(), "kemarin")},
        {Tile::invoicesMonth, number(periods.month(), periods.previousMonth(), "bulan lalu")},
        {Tile::outOfStock, {count(outOfStock) + " barang", "stok toko 0 atau kurang"}},
        {Tile::stockCount, {"Tidak berjalan", "stock opname bisa dimulai"}},
        {Tile::promosEnding, {count(ending) + " promo", "berakhir dalam 7 hari"}},
    };
    for (const Case &c : cases) {
        SummaryTile *tile = page->tile(c.tile);
        SCOPED_TRACE(tile->title().toStdString());
        EXPECT_EQ(tile->figure(), c.shown.first);
        EXPECT_EQ(tile->detail(), c.shown.second);
    }
    // Today's two sales are in: 3 × 12,500 + 40,000.
    EXPECT_EQ(page->tile(Tile::salesToday)->figure(), "Rp 77.500");
    // With the line above, the only figures here that do not come from the server's answers; they
    // would catch an error that both sides share, such as today's sales missing from the reports.
    EXPECT_EQ(page->tile(Tile::invoicesToday)->figure(), "2 faktur");
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('\n').toStdString();
}

// Checks the bars of the three charts one by one: value, label, order and, for days and cashiers,
// the tooltip.
TEST_F(RingkasanReferenceServerTest, ChartsHoldTheDailySumsTheBestSellersAndTheCashiers)
{
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    const SummaryPeriods periods(QDate::currentDate());
    // The invoices' own totals, day by day and cashier by cashier: another call than the one the
    // chart is drawn from.
    const json invoices = over("reports/sales", periods.fetched());
    // Reading a day without sales from the map adds it with the value 0, which is just what its
    // bar must show.
    std::map<QDate, qint64> perDay;
    std::map<QString, qint64> perCashier;
    for (const json &invoice : invoices) {
        const QDate day =
            QDate::fromString(QString::fromStdString(invoice.at("tanggal").get<std::string>()), Qt::ISODate);
        perDay[day] += invoice.at("total").get<qint64>();
        // The invoices reach back beyond the current month, but the cashiers' chart covers only
        // the month, so older ones count for their day alone.
        if (periods.month().contains(day))
            perCashier[QString::fromStdString(invoice.at("kasir").get<std::string>())] +=
                invoice.at("total").get<qint64>();
    }

    const std::vector<ChartBar> &days = page->dailyChart()->bars();
    // A day without sales must keep its bar, so the number is fixed. ASSERT is needed because the
    // loop below indexes up to it.
    ASSERT_EQ(days.size(), size_t(SummaryPeriods::chartDays));
    qint64 total = 0;
    for (int i = 0; i < SummaryPeriods::chartDays; ++i) {
        const QDate day = periods.lastDays().first.addDays(i);
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(days[size_t(i)].value, perDay[day]);
        EXPECT_EQ(days[size_t(i)].label, AmountText::shortDayName(day) + ' ' + QString::number(day.day()));
        EXPECT_EQ(days[size_t(i)].tooltip,
                  AmountText::longDate(day) + '\n' + AmountText::fullRupiah(perDay[day]));
        total += perDay[day];
    }
    EXPECT_GT(total, 0);
    // The average is taken over all days of the chart, including those without sales, and rounded
    // to a whole amount.
    EXPECT_EQ(page->dailyChart()->average(), qint64(std::llround(double(total) / SummaryPeriods::chartDays)));

    // The same parameters as the page sends; with others the server could rank the items
    // differently.
    const json best =
        over("reports/sales/best-seller", periods.lastDays(), {{"type", "NILAI"}, {"data_length", "10"}});
    const std::vector<ChartBar> &items = page->bestSellerChart()->bars();
    // Both sizes have to be right before the loop indexes the two lists side by side.
    ASSERT_EQ(items.size(), 10u);
    ASSERT_EQ(best.size(), 10u);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].label.toStdString(), best[i].at("nama_barang").get<std::string>());
        EXPECT_EQ(items[i].value, best[i].at("sub_total_jual").get<qint64>());
    }
    // Greater-than as the order means falling values; equal neighbours are allowed.
    EXPECT_TRUE(std::ranges::is_sorted(items, std::greater<>(), &ChartBar::value));

    // The map is sorted by name, so the comparison below also requires the cashiers' bars to come
    // in the order of their names.
    std::vector<ChartBar> expectedCashiers;
    for (const auto &[name, amount] : perCashier)
        expectedCashiers.push_back({name, amount, name + '\n' + AmountText::fullRupiah(amount)});
    EXPECT_EQ(page->cashierChart()->bars(), expectedCashiers);
}

// Counts the pixels of `image` inside `area` that are not the white background.
int paintedPixels(const QImage &image, const QRect &area)
{
    // The bounds are inclusive because QRect::bottom() and right() name the last row and column
    // inside the rectangle. The area is taken in pixels of the image, so a widget's rectangle fits
    // only if the grab has one pixel per unit.
    int painted = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            painted += image.pixelColor(x, y) != QColor(Qt::white);
    return painted;
}

// Checks the layout at a fixed window size, first by the geometry of the widgets and then by the
// pixels actually drawn.
TEST_F(RingkasanReferenceServerTest, RendersAt1366x720WithEveryTextWholeAndNoChartEmpty)
{
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    // The checks below are meant for this size; at another one their result would say nothing
    // about it, so the test stops.
    ASSERT_EQ(window().size(), QSize(1366, 720));
    // The layout as it stands once the texts set at the end of the load are laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // One picture of the whole window serves all charts, which is why their areas are converted to
    // window coordinates below.
    const QImage shot = window().grab().toImage();
    // The picture is written to disk only if the variable names a folder; the test does not depend
    // on it.
    if (const QByteArray folder = qgetenv("RINGKASAN_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(QString::fromLocal8Bit(folder) + "/ringkasan.png");
    const QRect windowRect = window().rect();
    // Positions of widgets are relative to their parents; mapped to the window they can be
    // compared with its rectangle and with the picture.
    const auto inWindow = [&](QWidget *widget) {
        return QRect(widget->mapTo(&window(), QPoint(0, 0)), widget->size());
    };
    EXPECT_TRUE(windowRect.contains(inWindow(page))) << "the page runs off the window";

    // Every text of the page shows whole: the heading, the time of the load, the tiles' texts.
    for (QLabel *label : page->findChildren<QLabel *>()) {
        SCOPED_TRACE(label->text().toStdString());
        // Measures the text as a single line, so a label that relied on wrapping would fail here.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
        EXPECT_GE(label->height(), label->fontMetrics().height());
        EXPECT_TRUE(windowRect.contains(inWindow(label)));
    }
    // Turns the index into a Tile, so the values of the enum have to run from 0 to tileCount - 1
    // without gaps.
    for (int i = 0; i < RingkasanScreen::tileCount; ++i) {
        SummaryTile *tile = page->tile(Tile(i));
        SCOPED_TRACE(tile->title().toStdString());
        for (QLabel *label : tile->findChildren<QLabel *>())
            EXPECT_TRUE(tile->rect().contains(label->geometry())) << label->text().toStdString();
        // The line under the figure is shown whole, not cut.
        EXPECT_EQ(tile->detailLabel()->text(), tile->detail());
    }
    for (BarChart *chart : {page->dailyChart(), page->bestSellerChart(), page->cashierChart()}) {
        const QRect area = inWindow(chart);
        EXPECT_TRUE(windowRect.contains(area));
        // A state text stands in place of the bars, as the error does when a call fails, so it
        // must be empty here.
        EXPECT_TRUE(chart->stateText().isEmpty()) << chart->stateText().toStdString();
        EXPECT_GE(chart->plotRect().height(), 150);
        // Every bar lies inside the plot and is painted: the plot holds about as many painted
        // pixels as its bars cover (the grid adds some).
        int barPixels = 0;
        for (int i = 0; i < int(chart->bars().size()); ++i) {
            // Relative to the chart, like plotRect(), so the two can be compared without mapping.
            const QRect bar = chart->barRect(i);
            // The plot is widened by one pixel to the right and below, so a bar that ends exactly
            // on the edge still counts as inside.
            EXPECT_TRUE(chart->plotRect().adjusted(0, 0, 1, 1).contains(bar)) << i;
            barPixels += bar.width() * bar.height();
        }
        // Without this, a chart whose bars have no area would pass the comparison below with 0 >=
        // 0.
        EXPECT_GT(barPixels, 0);
        // Moves the plot from the chart's coordinates to those of the window, in which the picture
        // was taken.
        const QRect plot = chart->plotRect().translated(area.topLeft());
        // A tenth may be missing, for edges that are not fully drawn: bars covering 1,000 pixels
        // need at least 900 painted ones.
        EXPECT_GE(paintedPixels(shot, plot), barPixels * 9 / 10);
    }
}

// Changes the shop in several ways one after another while the same page stays open. The spy's
// count is never reset, so it rises to 1 with the promotion, 2 with F5, 3 with the finished count
// and 4 with the delivery; a step added in between shifts the numbers after it.
TEST_F(RingkasanReferenceServerTest, ABookingACountsFinishAndAPromotionChangeReloadThePage)
{
    RingkasanScreen *page = openLoaded();
    ASSERT_TRUE(page);
    // Created after the first load, which is therefore not part of the count.
    QSignalSpy reloads(page, &RingkasanScreen::loaded);

    // A promotion that ends the day after tomorrow.
    const QString endingBefore = page->tile(Tile::promosEnding)->figure();
    PromoModel promo;
    promo.deskripsi = "PROMO AKHIR PEKAN";
    promo.type = "Potongan";
    promo.typePromo = "Rp";
    promo.valuePromo = 1000;
    promo.kuota = 10;
    promo.batasKuota = 1;
    // Two days ahead lies within the seven days of the tile, so its figure must go up by one.
    promo.berlakuPromo = QDate::currentDate().addDays(2).toString(Qt::ISODate);
    // The first item of the shop, used for the promotion here and again for the delivery at the
    // end. An empty stock list would make at(0) throw.
    const json item = get("reports/stocks", {{"kode_sub_kategori", "ALL"}, {"sort_by", "kode_barang"}}).at(0);
    BarangPromoModel reference;
    reference.barcode = QString::fromStdString(item.at("barcode").get<std::string>());
    reference.namaBarang = QString::fromStdString(item.at("nama_barang").get<std::string>());
    reference.qty = 1;
    promo.listBarang = {reference};
    testsupport::runTask(Providers::get<PromoProvider>().createPromo(promo));
    // Waits for the signal as well as the loaded state: right after the change the page still
    // holds its old figures and may count as loaded.
    ASSERT_TRUE(waitFor([&] { return reloads.size() == 1 && page->isLoaded(); }, 20000));
    EXPECT_NE(page->tile(Tile::promosEnding)->figure(), endingBefore);
    // The number is the part of the old text before the first blank: "3 promo" has to become "4
    // promo".
    EXPECT_EQ(page->tile(Tile::promosEnding)->figure(),
              AmountText::count(endingBefore.section(' ', 0, 0).toLongLong() + 1) + " promo");

    // Another PC starts a count; F5 shows it, and its finish here reloads the page.
    const std::string started = startCountElsewhere();
    // The count was started past the program, so nothing in it could trigger a reload; the key has
    // to.
    QTest::keyClick(page, Qt::Key_F5);
    ASSERT_TRUE(waitFor([&] { return reloads.size() == 2 && page->isLoaded(); }, 20000));
    EXPECT_EQ(page->tile(Tile::stockCount)->figure(), "Sedang berjalan");

    StockOpnameProvider &counts = Providers::get<StockOpnameProvider>();
    // The provider learns of the count through this call, and the number needed to finish it is
    // taken from there.
    testsupport::runTask(counts.checkStockOpname());
    ASSERT_TRUE(counts.currentCount());
    // Compares with the number the server gave the other PC, to be sure that both mean the same
    // count.
    EXPECT_EQ(counts.currentCount()->noStockOpname.toStdString(), started);
    EXPECT_EQ(page->tile(Tile::stockCount)->detail(), counts.currentCount()->noStockOpname + " · TOKO");
    // Finished through the provider and not by a direct call, because it is the provider's change
    // that has to reach the page.
    testsupport::runTask(counts.finishStockOpname(counts.currentCount()->noStockOpname));
    ASSERT_TRUE(waitFor([&] { return reloads.size() == 3 && page->isLoaded(); }, 20000));
    EXPECT_EQ(page->tile(Tile::stockCount)->figure(), "Tidak berjalan");

    // A delivery books stock: the page loads again.
    CartBarangModel line;
    line.barcode = QString::fromStdString(item.at("barcode").get<std::string>());
    line.qty = 5;
    line.kodeSatuan = "PCS";
    line.kondisi = "-";
    // Unlike the scripted booking test, the number is given by the server, so only its presence
    // can be checked.
    const std::optional<QString> booked = testsupport::runTask(
        Providers::get<TransactionProvider>().sendTransaction(SendTransactionModel{{line}}, "ADD"));
    ASSERT_TRUE(booked);
    ASSERT_TRUE(waitFor([&] { return reloads.size() == 4 && page->isLoaded(); }, 20000));
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join('\n').toStdString();
}

} // namespace

#endif
