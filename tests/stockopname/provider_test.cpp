/*
 * Follows a stock count through StockOpnameProvider against a fake server: starting or continuing
 * it, adding, correcting and removing lines, and finishing it. A finish first delivers the lines
 * to sendPath and then closes the count at finishPath. Meanwhile the lines are journalled on disk,
 * so a restarted program can restore them once the server names the same count as running. The
 * tests compare what the provider holds, what the server received and what the journal contains.
 */
#include "stock_opname_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "domain/services/transaction/counted_lines_file.h"
#include "platform/app_paths.h"
#include "provider/providers.h"
#include "provider/stock_opname_provider.h"
#include "widgets/toast_card.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

using samples::Json;
using testsupport::runTask;

namespace
{

using samples::finishPath;
using samples::itemPath;
using samples::sendPath;
using samples::statusPath;

// Looked up anew on each call, because some tests replace the app and its state holders; a stored
// reference would then point to a destroyed object.
StockOpnameProvider &counts()
{
    return Providers::get<StockOpnameProvider>();
}

DetailBarang counted(const QString &barcode, qint64 stock, qint64 quantity, const QString &number = "SO-1")
{
    DetailBarang line = DetailBarang::fromJson(samples::line(barcode.toStdString(), stock, quantity));
    // The number overrides the sample's own, since a line is accepted only for the count it names.
    line.noStockOpname = number;
    return line;
}

class StockOpnameProviderTest : public AppFixture
{
protected:
    void SetUp() override
    {
        QDir(AppPaths::dataFolder()).removeRecursively();
        AppFixture::SetUp();
        storeSession();
        // These replies stand for the whole test, so a finish succeeds unless a test enqueues
        // something else.
        server->on("POST", sendPath, FakeServer::Reply::text(201, ""));
        server->on("POST", finishPath, FakeServer::Reply::json(201, {{"message", "ok"}}));
    }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    // The texts of the green (success) toasts on screen.
    QStringList greenToasts() const
    {
        QStringList texts;
        // Error toasts are the same kind of card, so the colour in the style sheet is what tells
        // success apart.
        for (const ToastCard *card : window().findChildren<ToastCard *>())
            if (card->styleSheet().contains("#04c35c")) texts << card->text();
        return texts;
    }

    // The server reports count `number` running; the holder takes it as its current count.
    void continueCount(const std::string &number, Json serverLines = Json::array())
    {
        server->on("GET", statusPath, FakeServer::Reply::json(200, samples::count(number, serverLines)));
        runTask(counts().checkStockOpname());
        // A fatal assertion leaves just this helper; the calling test goes on.
        ASSERT_TRUE(counts().currentCount());
    }

    // Gives one JSON array per delivery in the order sent, so sentLines()[1][0] is the first line
    // of the second delivery.
    std::vector<Json> sentLines() const
    {
        std::vector<Json> all;
        for (const auto &request : server->requestsTo("POST", sendPath))
            all.push_back(request.json()["detail_barang"]);
        return all;
    }
};

TEST_F(StockOpnameProviderTest, RepeatedBarcodesAddUpOnOneLine)
{
    counts().initModel(StockOpnameModel::fromJson(samples::count("SO-1")));
    for (int scan = 0; scan < 3; ++scan)
        counts().addItemsAutomatic(counted("899", 7, 1));
    counts().addItemsAutomatic(counted("555", 2, 4));

    // Three scans of 899 became one line of 3, and 555 is the second, in the order first scanned.
    ASSERT_EQ(counts().countedLines().size(), 2u);
    const DetailBarang &line = counts().countedLines()[0];
    EXPECT_EQ(line.quantity, 3);
    EXPECT_EQ(line.selisih, 3 - 7);
    EXPECT_EQ(counts().countedLines()[1].selisih, 2);
    // The lines are held in two places, the list and the current count, and both must follow every
    // change.
    EXPECT_EQ(counts().currentCount()->detailBarang, counts().countedLines());

    runTask(counts().finishStockOpname("SO-1"));
    EXPECT_EQ(counts().requestState(), RequestState::loaded);
    ASSERT_EQ(sentLines().size(), 1u);
    // The order and each field are compared, so the merged quantity of 3 must also carry its
    // recomputed difference.
    EXPECT_EQ(sentLines()[0], Json::array({counted("899", 7, 3).toJson(), counted("555", 2, 4).toJson()}));
    const auto closed = server->requestsTo("POST", finishPath);
    ASSERT_EQ(closed.size(), 1u);
    // The count to close is named in the query; the request has no body.
    EXPECT_EQ(closed[0].query, "no_stock_opname=SO-1");
    EXPECT_TRUE(closed[0].body.empty());
    EXPECT_FALSE(counts().currentCount());
    EXPECT_TRUE(counts().countedLines().empty());
    // The journal is removed in the background, so the file may still exist until the queue is
    // done.
    counts().waitForBackup();
    EXPECT_FALSE(QFileInfo::exists(CountedLinesFile::pathOf("SO-1")));
    EXPECT_FALSE(loading());
}

TEST_F(StockOpnameProviderTest, ARetryAfterAFailedCloseOnlyClosesUnlessLinesChanged)
{
    counts().initModel(StockOpnameModel::fromJson(samples::count("SO-1")));
    counts().addItemsAutomatic(counted("899", 7, 1));
    // An enqueued reply is used once, ahead of the standing one: the first close gets 500, the
    // next gets the 201 from SetUp.
    server->enqueue("POST", finishPath, FakeServer::Reply::json(500, {{"message", "gagal"}}));
    runTask(counts().finishStockOpname("SO-1"));
    EXPECT_EQ(counts().requestState(), RequestState::error);
    EXPECT_TRUE(waitForToast("[ 500 ]   gagal"));
    // A failed close keeps the lines, so the finish can be tried again.
    EXPECT_EQ(counts().countedLines().size(), 1u);
    EXPECT_FALSE(loading());

    runTask(counts().finishStockOpname("SO-1"));
    EXPECT_EQ(counts().requestState(), RequestState::loaded);
    // One delivery for two finishes: the lines had not changed since they were accepted, so only
    // the close was repeated.
    EXPECT_EQ(server->requestsTo("POST", sendPath).size(), 1u);
    EXPECT_EQ(server->requestsTo("POST", finishPath).size(), 2u);

    // A line counted after the delivery is delivered again before the close.
    server->clearRequests();
    counts().initModel(StockOpnameModel::fromJson(samples::count("SO-2")));
    counts().addItemsAutomatic(counted("899", 7, 1, "SO-2"));
    server->enqueue("POST", finishPath, FakeServer::Reply::json(500, {{"message", "gagal"}}));
    runTask(counts().finishStockOpname("SO-2"));
    // The same barcode again raises the line from 1 to 2, so what the server has is out of date.
    counts().addItemsAutomatic(counted("899", 7, 1, "SO-2"));
    runTask(counts().finishStockOpname("SO-2"));
    ASSERT_EQ(sentLines().size(), 2u);
    // The second delivery carries the full quantity 2, not just the 1 that was added.
    EXPECT_EQ(sentLines()[1][0]["quantity"], 2);
    EXPECT_EQ(server->requestsTo("POST", finishPath).size(), 2u);
}

TEST_F(StockOpnameProviderTest, LinesSurviveARestartAndAreSentAtTheFinish)
{
    // The count comes from the server's status here and not from initModel, because after the
    // restart the status is what names the count again.
    continueCount("SO-7");
    counts().addItemsAutomatic(counted("899", 7, 1, "SO-7"));
    counts().addItemsAutomatic(counted("899", 7, 1, "SO-7"));
    counts().addItemsAutomatic(counted("555", 2, 5, "SO-7"));
    counts().waitForBackup();
    const QFileInfo file(CountedLinesFile::pathOf("SO-7"));
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(file.permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // The program ends and starts again: every state holder is made anew.
    app.reset();
    app = std::make_unique<MyApp>(*qApp);
    // Starting the program restores nothing by itself; the lines come back once the status names
    // their count.
    EXPECT_TRUE(counts().countedLines().empty());
    continueCount("SO-7");
    // The server reports SO-7 with no lines, so these two can only come from the journal.
    ASSERT_EQ(counts().currentCount()->detailBarang.size(), 2u);
    EXPECT_EQ(counts().currentCount()->detailBarang[0].quantity, 2);

    runTask(counts().finishStockOpname("SO-7"));
    ASSERT_EQ(sentLines().size(), 1u);
    EXPECT_EQ(sentLines()[0],
              Json::array({counted("899", 7, 2, "SO-7").toJson(), counted("555", 2, 5, "SO-7").toJson()}));
    counts().waitForBackup();
    // A finish after a restart also clears the journal written before it.
    EXPECT_FALSE(QFileInfo::exists(file.filePath()));
}

TEST_F(StockOpnameProviderTest, ALineIsCorrectedDownwardsOrRemovedAndSoRestoredAndSent)
{
    continueCount("SO-3");
    counts().addItemsAutomatic(counted("899", 7, 5, "SO-3"));
    counts().addItemsAutomatic(counted("555", 2, 2, "SO-3"));
    counts().addItemsAutomatic(counted("777", 1, 1, "SO-3"));
    EXPECT_TRUE(counts().correctLine("899", 2));
    EXPECT_EQ(counts().countedLines()[0].selisih, 2 - 7);
    counts().removeLine("555");
    // What is left is 899 with 2 of 7 and 777 with 1 of 1: 2 + 1 = 3 items and a difference of -5
    // + 0 = -5.
    EXPECT_EQ(counts().summary(), (CountSummary{.lines = 2, .items = 3, .totalDifference = -5}));

    // Above the limit nothing changes, neither by a correction nor by a sum of scans.
    EXPECT_FALSE(counts().correctLine("899", 100000));
    EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Lebih Dari 99,999"));
    // 99999 is the highest quantity allowed, so the correction passes, and the single scan after
    // it would make 100000 and is refused.
    EXPECT_TRUE(counts().correctLine("777", 99999));
    EXPECT_FALSE(counts().addItemsAutomatic(counted("777", 1, 1, "SO-3")));
    // Index 1 is 777 now, since 555 was removed from between the two.
    EXPECT_EQ(counts().countedLines()[1].quantity, 99999);
    EXPECT_EQ(counts().currentCount()->detailBarang, counts().countedLines());

    // The program ends and starts again: the journal brings back the corrected lines only.
    app.reset();
    app = std::make_unique<MyApp>(*qApp);
    continueCount("SO-3");
    runTask(counts().finishStockOpname("SO-3"));
    ASSERT_EQ(sentLines().size(), 1u);
    EXPECT_EQ(sentLines()[0], Json::array({counted("899", 7, 2, "SO-3").toJson(),
                                           counted("777", 1, 99999, "SO-3").toJson()}));
}

TEST_F(StockOpnameProviderTest, LinesOfAnotherCountAreNeverPutIntoTheCurrentOne)
{
    continueCount("SO-1");
    counts().addItemsAutomatic(counted("899", 7, 4));
    // Another count runs now (the first was closed elsewhere): it starts with its own lines.
    continueCount("SO-2", Json::array({samples::line("777", 1, 1, "SO-2")}));
    ASSERT_EQ(counts().currentCount()->detailBarang.size(), 1u);
    EXPECT_EQ(counts().currentCount()->detailBarang[0].barcode, "777");
    // A line made for the first count is refused.
    counts().addItemsAutomatic(counted("899", 7, 1, "SO-1"));
    EXPECT_TRUE(waitForToast(StockOpnameProvider::internalError));
    // The refused line left the list as it was, with 777 alone.
    EXPECT_EQ(counts().countedLines().size(), 1u);
    // The first count's lines are still on disk.
    EXPECT_EQ(CountedLinesFile::load("SO-1")->at(0).quantity, 4);
}

TEST_F(StockOpnameProviderTest, OnlyTheEmptyStatusBodyMeansNoCountRuns)
{
    continueCount("SO-1");
    // Three answers that prove nothing: a page that is not JSON, an object with a number but no
    // more of a count, and a complete count under status 202.
    const std::vector<FakeServer::Reply> failures = {
        FakeServer::Reply::text(200, "<html>proxy</html>"),
        FakeServer::Reply::json(200, {{"no_stock_opname", "SO-1"}}),
        FakeServer::Reply::json(202, samples::count("SO-1")),
    };
    for (const FakeServer::Reply &reply : failures) {
        server->on("GET", statusPath, reply);
        // Toasts of earlier rounds may still be on screen, so a new one is recognised by the
        // growing number and not by its text.
        const qsizetype before = toasts().size();
        runTask(counts().checkStockOpname());
        // An error toast; the running count is not forgotten, but the start stays closed.
        EXPECT_TRUE(waitFor([&] { return toasts().size() > before; })) << reply.body;
        // A green toast here would tell the user that no count runs, which none of these answers
        // says.
        EXPECT_TRUE(greenToasts().isEmpty()) << greenToasts().join(',').toStdString();
        // The two flags are separate: the status is unknown after a bad answer, while the count
        // already held stays running.
        EXPECT_FALSE(counts().statusKnown());
        EXPECT_TRUE(counts().isRunning());
        EXPECT_EQ(counts().currentCount()->noStockOpname, "SO-1");
        EXPECT_FALSE(loading());
    }
    EXPECT_TRUE(toasts().contains("Stock Opname Sedang Berlangsung, Silahkan Selesaikan Dahulu"));

    // Status 200 with an empty body is the one answer that ends the running count on this side.
    server->on("GET", statusPath, FakeServer::Reply::text(200, ""));
    runTask(counts().checkStockOpname());
    EXPECT_EQ(greenToasts(), QStringList{"Stock Opname Masih Kosong, Bisa Digunakan"});
    EXPECT_TRUE(counts().statusKnown());
    EXPECT_FALSE(counts().isRunning());
}

TEST_F(StockOpnameProviderTest, CallsSendTheirQueryValuesEncoded)
{
    server->on("GET", itemPath, FakeServer::Reply::json(200, samples::item("A&B=1", 3)));
    // Unencoded, the '&' would start a new parameter and the '#' would cut the query off, so the
    // server would see just "A".
    runTask(counts().getDetailStockOpnameItem("A&B=1 #"));
    ASSERT_TRUE(counts().lookedUpItem());
    // The discount must keep its fraction and not be read as a whole number.
    EXPECT_DOUBLE_EQ(counts().lookedUpItem()->discJual, 12.5);
    // The value is compared after decoding, because the same text can be encoded in more than one
    // valid way.
    EXPECT_EQ(QUrlQuery(QString::fromStdString(server->requestsTo("GET", itemPath)[0].query))
                  .queryItemValue("barcode", QUrl::FullyDecoded),
              "A&B=1 #");

    server->on("GET", "/api/v1/stock_opnames/report", FakeServer::Reply::json(200, Json::array()));
    EXPECT_TRUE(runTask(counts().requestReport("SO/1&2", "", "ALL")));
    // The '/' becomes %2F and the '&' becomes %26, and the empty sort is still sent as a parameter
    // without a value.
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/stock_opnames/report")[0].query,
              "no_stock_opname=SO%2F1%262&sort=&filter=ALL");

    server->on("GET", "/api/v1/stock_opnames/get-number",
               FakeServer::Reply::json(200, Json::array({"SO-1", 2})));
    // The list mixes a string with the JSON number 2, which must arrive as the text "2" and not be
    // dropped.
    EXPECT_EQ(runTask(counts().getDropdown("2023-07-01", "2023-07-31")), (std::vector<QString>{"SO-1", "2"}));
    EXPECT_EQ(server->requestsTo("GET", "/api/v1/stock_opnames/get-number")[0].query,
              "start_date=2023-07-01&end_date=2023-07-31");

    // An unknown barcode: nothing looked up, the server's message shown.
    server->on("GET", itemPath, FakeServer::Reply::json(404, {{"message", "tidak ditemukan"}}));
    // The item found above is still held at this point, so the failed lookup has to clear it;
    // otherwise the old item would pass for the new barcode.
    runTask(counts().getDetailStockOpnameItem("000"));
    EXPECT_FALSE(counts().lookedUpItem());
    EXPECT_TRUE(waitForToast("[ 404 ]   tidak ditemukan"));
}

TEST_F(StockOpnameProviderTest, AFinishWithoutLinesSendsAnEmptyArray)
{
    counts().initModel(StockOpnameModel::fromJson(samples::count("SO-1")));
    runTask(counts().finishStockOpname("SO-1"));
    // A count without lines is still delivered, as [], before it is closed; the delivery is not
    // skipped.
    ASSERT_EQ(sentLines().size(), 1u);
    EXPECT_EQ(sentLines()[0], Json::array());
    EXPECT_EQ(server->requestsTo("POST", finishPath).size(), 1u);
}

} // namespace
