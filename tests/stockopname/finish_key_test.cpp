// A count's finish is one user action: finishing it again after a lost answer sends the same
// Idempotency-Keys, so the server closes the count once.
#include "stock_opname_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "platform/app_paths.h"
#include "provider/providers.h"
#include "provider/stock_opname_provider.h"
#include "utility/request_state.h"

#include <QDir>

using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

using samples::finishPath;
using samples::sendPath;

class FinishKeyTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // The journals go first, so that no lines of an earlier test are restored into a count
        // with the same number.
        QDir(AppPaths::dataFolder()).removeRecursively();
        AppFixture::SetUp();
        storeSession();
    }

    static StockOpnameProvider &counts() { return Providers::get<StockOpnameProvider>(); }

    void startCount(const std::string &number)
    {
        counts().initModel(StockOpnameModel::fromJson(samples::count(number)));
        DetailBarang line = DetailBarang::fromJson(samples::line("899", 7, 2));
        // The line must carry the number of the running count, since the provider refuses lines
        // made for another one.
        line.noStockOpname = QString::fromStdString(number);
        counts().addItemsAutomatic(line);
    }

    // Gives the keys in the order the requests arrived, one entry per request, so its size is also
    // the number of attempts.
    std::vector<std::string> keysSentTo(const std::string &path) const
    {
        std::vector<std::string> keys;
        for (const FakeServer::Request &request : server->requestsTo("POST", path))
            keys.push_back(request.header("Idempotency-Key"));
        return keys;
    }
};

TEST_F(FinishKeyTest, FinishingAgainAfterALostAnswerSendsTheSameKey)
{
    server->on("POST", sendPath, Reply::text(201, ""));
    Reply lost = Reply::json(201, {{"message", "Stock Opname Berhasil Diselesaikan"}});
    // The server has answered 201, but the answer breaks off on its way, so the client cannot tell
    // whether the count was closed.
    lost.cutShort = true;
    server->on("POST", finishPath, lost);
    startCount("SO-1");

    runTask(counts().finishStockOpname("SO-1"));
    EXPECT_EQ(counts().requestState(), RequestState::error);
    const auto lines = keysSentTo(sendPath);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].empty());
    const auto finishes = keysSentTo(finishPath);
    // One finish made four attempts at closing, and they must share a key or the server would take
    // them for separate actions.
    ASSERT_EQ(finishes.size(), 4u);
    const std::string key = finishes[0];
    EXPECT_FALSE(key.empty());
    // Sending the lines and closing the count are different requests, so they do not share a key.
    EXPECT_NE(key, lines[0]);
    for (const std::string &sent : finishes)
        EXPECT_EQ(sent, key);

    server->clearRequests();
    server->on("POST", finishPath, Reply::json(201, {{"message", "Stock Opname Berhasil Diselesaikan"}}));
    runTask(counts().finishStockOpname("SO-1"));
    EXPECT_EQ(counts().requestState(), RequestState::loaded);
    // The lines arrived the first time, so the second finish sends just the close, with the key
    // kept from the failed one.
    EXPECT_TRUE(keysSentTo(sendPath).empty());
    EXPECT_EQ(keysSentTo(finishPath), std::vector<std::string>{key});

    // The next count's finish is another action.
    server->clearRequests();
    startCount("SO-2");
    runTask(counts().finishStockOpname("SO-2"));
    // Asserted first, because the next line reads element 0.
    ASSERT_EQ(keysSentTo(finishPath).size(), 1u);
    EXPECT_NE(keysSentTo(finishPath)[0], key);
}

} // namespace
