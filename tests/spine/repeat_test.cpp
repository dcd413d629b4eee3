// A change made for a user action carries an Idempotency-Key and is repeated with it when its
// answer is lost; reads and changes outside an action are never repeated.
#include "support/app_fixture.h"
#include "support/hostile_server.h"
#include "support/run_task.h"

#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "platform/server_settings.h"
#include "provider/promo_provider.h"
#include "provider/providers.h"
#include "provider/unit_provider.h"

#include <QRegularExpression>
#include <functional>
#include <set>

using testsupport::runTask;
using Reply = FakeServer::Reply;

namespace
{

using Call = std::function<QCoro::Task<HttpResponse>(const HttpClient &)>;

// Method and path are as the server sees them, with the base path included, and serve to register
// replies and look up requests. The call itself uses the short path that the client completes.
struct Change {
    std::string method;
    std::string path;
    Call call;
};

nlohmann::ordered_json unit(const char *code)
{
    // The name is fixed, so two bodies differ only in the code passed in.
    return {{"kode_satuan", code}, {"nama_satuan", "KILOGRAM"}};
}

// Every kind of change: with a body, by path, and a POST without a body (a count's finish).
const std::vector<Change> &everyChange()
{
    // The first entry is the plain unit POST, and several tests pick it by index, so its place
    // matters.
    static const std::vector<Change> changes = {
        {"POST", "/api/v1/unit",
         [](const HttpClient &client) { return client.post(QStringLiteral("unit"), unit("KG")); }},
        {"PUT", "/api/v1/unit/u1",
         [](const HttpClient &client) { return client.put(QStringLiteral("unit/u1"), unit("KG")); }},
        {"DELETE", "/api/v1/unit/u1",
         [](const HttpClient &client) { return client.deleteResource(QStringLiteral("unit/u1")); }},
        {"POST", "/api/v1/stock_opnames/finish",
         [](const HttpClient &client) {
             return client.post(QStringLiteral("stock_opnames/finish"), std::nullopt,
                                {{QStringLiteral("no_stock_opname"), QStringLiteral("SO-1")}});
         }},
    };
    return changes;
}

Reply lost()
{
    // Stands for a change the server has booked while the client cannot tell: the status is 201,
    // but the answer breaks off before its end.
    Reply reply = Reply::json(201, {{"message", "TS-0001"}});
    reply.cutShort = true;
    return reply;
}

class RepeatTest : public AppFixture
{
protected:
    static HttpClient clientFor(std::optional<UserAction> action)
    {
        HttpClient client = Client(QStringLiteral("token-1")).init();
        // Only a client given an action this way sends keys; without one its changes go out bare
        // and are not repeated.
        if (action) client.actFor(*action);
        return client;
    }

    // Runs the call and gives its failure, or nothing when it succeeded.
    static std::optional<DioErrorException> failureOf(QCoro::Task<HttpResponse> task)
    {
        try {
            runTask(std::move(task));
        } catch (const DioErrorException &failure) {
            return failure;
        }
        return std::nullopt;
    }

    std::vector<std::string> keysSentTo(const std::string &method, const std::string &path) const
    {
        // Holds one entry for each request, repeats included. Its length therefore counts the
        // sends, and the number of distinct values shows whether the key changed.
        std::vector<std::string> keys;
        for (const FakeServer::Request &request : server->requestsTo(method, path))
            keys.push_back(request.header("Idempotency-Key"));
        return keys;
    }
};

TEST_F(RepeatTest, AChangeWhoseAnswerIsLostIsSentAgainWithItsKeyUntilAnswered)
{
    // The double quotes are part of the header value. Between them stands a UUID in lowercase
    // hexadecimal, grouped 8-4-4-4-12.
    const QRegularExpression quotedUuid(QStringLiteral("^\"[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\"$"));
    for (const Change &change : everyChange()) {
        SCOPED_TRACE(change.method + " " + change.path);
        server->clearRequests();
        // Queued replies are used up in order: two lost answers and then a whole one, so the first
        // send and two repeats make the three requests expected below.
        server->enqueue(change.method, change.path, lost());
        server->enqueue(change.method, change.path, lost());
        server->enqueue(change.method, change.path, Reply::json(201, {{"message", "TS-0001"}}));

        const HttpResponse response = runTask(change.call(clientFor(UserAction())));
        EXPECT_EQ(response.statusCode, 201);
        EXPECT_EQ(response.body, R"({"message":"TS-0001"})");
        const auto requests = server->requestsTo(change.method, change.path);
        ASSERT_EQ(requests.size(), 3u);
        const std::string key = requests[0].header("Idempotency-Key");
        EXPECT_TRUE(quotedUuid.match(QString::fromStdString(key)).hasMatch()) << key;
        for (const FakeServer::Request &request : requests) {
            EXPECT_EQ(request.header("Idempotency-Key"), key);
            // The same key must stand for the same request, so body and query are compared as well
            // as the key.
            EXPECT_EQ(request.body, requests[0].body);
            EXPECT_EQ(request.query, requests[0].query);
        }
    }
}

TEST_F(RepeatTest, AChangeIsSentAgainThreeTimesAtMostThenItFails)
{
    for (const Change &change : everyChange()) {
        SCOPED_TRACE(change.method + " " + change.path);
        server->clearRequests();
        // Unlike the queued replies above, this one stays in place, so every attempt loses its
        // answer.
        server->on(change.method, change.path, lost());
        const auto failure = failureOf(change.call(clientFor(UserAction())));
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->statusCode());
        const auto keys = keysSentTo(change.method, change.path);
        // The first send and three repeats.
        ASSERT_EQ(keys.size(), 4u);
        // A set drops duplicates, so a size of one means that all four sends carried the same key.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 1u);
    }

    // No answer at all: the connection is reset as soon as the request is in.
    HostileServer hostile({"", HostileServer::Ending::reset});
    // Has to precede clientFor below, which builds the client for the new address.
    ServerSettings::setBaseUrl(QString::fromStdString(hostile.baseUrl()));
    const auto failure = failureOf(everyChange()[0].call(clientFor(UserAction())));
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->statusCode());
    // The limit is the same when not even part of an answer comes back: four requests in all.
    EXPECT_EQ(hostile.requestLines().size(), 4u);
}

TEST_F(RepeatTest, AnAnswerEndsTheRepeatsButAKeyStillBeingWorkedOnIsAskedAgain)
{
    const Change &post = everyChange()[0];
    // The replies are queued in order. failedWith is the status the call must fail with, or
    // nothing for a success, and requests is the number of sends expected.
    const struct {
        const char *name;
        std::vector<Reply> replies;
        // A 400 or 500 is a definite answer and ends the call after one send. A 409 says the key
        // is still being worked on, so the client asks again; after the fourth 409 it gives up and
        // reports that status.
        std::optional<int> failedWith;
        size_t requests;
    } cases[] = {
        {"refused", {Reply::json(400, {{"message", "Kode Sudah Ada"}})}, 400, 1},
        {"server failure", {Reply::json(500, {{"message", "Gagal"}})}, 500, 1},
        {"in progress, then booked",
         {Reply::json(409, {{"message", "Sedang Diproses"}}), Reply::json(201, {{"message", "ok"}})},
         std::nullopt,
         2},
        {"in progress every time",
         {Reply::json(409, {{"message", "Sedang Diproses"}}),
          Reply::json(409, {{"message", "Sedang Diproses"}}),
          Reply::json(409, {{"message", "Sedang Diproses"}}),
          Reply::json(409, {{"message", "Sedang Diproses"}})},
         409,
         4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        for (const Reply &reply : c.replies)
            server->enqueue(post.method, post.path, reply);
        const auto failure = failureOf(post.call(clientFor(UserAction())));
        // A success is turned into an empty status here, so that it can be compared with
        // failedWith directly.
        EXPECT_EQ(failure ? failure->statusCode() : std::nullopt, c.failedWith);
        const auto keys = keysSentTo(post.method, post.path);
        EXPECT_EQ(keys.size(), c.requests);
        // Asking again after a 409 must reuse the key, or the server would take it for a second
        // booking.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 1u);
    }
}

TEST_F(RepeatTest, TheSameRequestOfAnUnansweredActionCarriesTheSameKeyAnyOtherAnother)
{
    // Sends one change and returns the key of its last request. The failure is dropped on purpose,
    // since lost answers are expected and only the keys matter here.
    const auto send = [&](const UserAction &action, const char *code) {
        server->clearRequests();
        failureOf(clientFor(action).post(QStringLiteral("unit"), unit(code)));
        const auto keys = keysSentTo("POST", "/api/v1/unit");
        EXPECT_FALSE(keys.empty());
        return keys.empty() ? std::string() : keys.back();
    };
    server->on("POST", "/api/v1/unit", lost());
    // clientFor takes the action by value, so each client works on a copy. The checks below hold
    // because copies share the state that remembers keys and notes when an answer has come.
    const UserAction action;
    const std::string first = send(action, "KG");
    // The user tries again after the failure was shown: the server must see the same request.
    EXPECT_EQ(send(action, "KG"), first);
    // Another body, or another action with the same body, is another request.
    EXPECT_NE(send(action, "LTR"), first);
    // The body is the same but the action is new, so content alone does not determine the key.
    EXPECT_NE(send(UserAction(), "KG"), first);
    // Once the server answered, the action is over: the same body sent again is a new booking.
    server->on("POST", "/api/v1/unit", Reply::json(201, {{"message", "ok"}}));
    // This send is the one that gets answered, and it still carries the old key because none of
    // the earlier attempts had an answer.
    EXPECT_EQ(send(action, "KG"), first);
    // The same action object and body as before; only the answer in between gives it a new key.
    const std::string afterAnswer = send(action, "KG");
    EXPECT_NE(afterAnswer, first);
    EXPECT_FALSE(afterAnswer.empty());
}

TEST_F(RepeatTest, ReadsAndChangesOutsideAnActionCarryNoKeyAndAreNeverSentAgain)
{
    const struct {
        const char *name;
        std::string method;
        std::string path;
        Call call;
        // The read has an action and the change has none, so each case lacks just one of the two
        // conditions for a key.
        std::optional<UserAction> action;
    } cases[] = {
        {"a read, even for an action", "GET", "/api/v1/unit",
         [](const HttpClient &client) { return client.get(QStringLiteral("unit")); }, UserAction()},
        {"a change outside an action", everyChange()[0].method, everyChange()[0].path, everyChange()[0].call,
         std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on(c.method, c.path, lost());
        // With no repeats the lost answer has to reach the caller as a failure.
        ASSERT_TRUE(failureOf(c.call(clientFor(c.action))));
        const auto requests = server->requestsTo(c.method, c.path);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].header("Idempotency-Key"), "");
    }
}

} // namespace

namespace
{

// Each save of the state holders is its own action: a key on every change, another for the next.
TEST_F(RepeatTest, EverySaveOfTheStateHoldersIsOneActionWithItsKey)
{
    storeSession();
    // The two lists are answered as well, so that a holder which reloads its list after a save
    // gets a valid reply.
    server->on("GET", "/api/v1/unit", Reply::json(200, nlohmann::json::array()));
    server->on("GET", "/api/v1/promos", Reply::json(200, nlohmann::json::array()));
    server->on("POST", "/api/v1/unit", Reply::json(201, {{"message", "ok"}}));
    server->on("PUT", "/api/v1/unit/u1", Reply::json(200, {{"message", "ok"}}));
    server->on("DELETE", "/api/v1/unit/u1", Reply::json(200, {{"message", "ok"}}));
    server->on("POST", "/api/v1/promos", Reply::json(201, {{"message", "ok"}}));
    server->on("PUT", "/api/v1/promos", Reply::json(200, {{"message", "ok"}}));
    server->on("DELETE", "/api/v1/promos", Reply::json(200, {{"message", "ok"}}));
    SatuanModel kg{QStringLiteral("u1"), QStringLiteral("KG"), QStringLiteral("KILOGRAM")};
    UnitProvider &units = Providers::get<UnitProvider>();
    PromoProvider &promos = Providers::get<PromoProvider>();
    EXPECT_TRUE(runTask(units.addUnit(kg)));
    // Saves the same unit a second time on purpose: with an identical body, only a separate action
    // for each save can give a different key.
    EXPECT_TRUE(runTask(units.addUnit(kg)));
    EXPECT_TRUE(runTask(units.editUnit(kg)));
    EXPECT_TRUE(runTask(units.deleteUnit(QStringLiteral("u1"))));
    // The results of the promo calls are not looked at; the recorded requests below are what
    // counts.
    runTask(promos.createPromo(PromoModel{}));
    runTask(promos.updatePromo(PromoModel{}));
    runTask(promos.deletePromo(QStringLiteral("PR00001")));

    std::set<std::string> keys;
    size_t changes = 0;
    for (const FakeServer::Request &request : server->requests()) {
        if (request.method == "GET") {
            EXPECT_EQ(request.header("Idempotency-Key"), "") << request.path;
            // Reads carry no key and must not enter the count of changes.
            continue;
        }
        ++changes;
        EXPECT_NE(request.header("Idempotency-Key"), "") << request.method << " " << request.path;
        keys.insert(request.header("Idempotency-Key"));
    }
    // Four unit saves and three promo saves, each sent once.
    EXPECT_EQ(changes, 7u);
    // As many distinct keys as changes: no two saves shared a key, not even the two identical
    // ones.
    EXPECT_EQ(keys.size(), changes);
}

} // namespace
