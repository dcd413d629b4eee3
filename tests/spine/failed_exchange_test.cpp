/*
 * Checks that an exchange which goes wrong ends as a DioErrorException and not as a success,
 * whatever part of the answer had arrived. HostileServer plays a script of raw response bytes
 * followed by an Ending, while the fixture's own server stands by as the target a followed
 * redirect would reach. Calls come from shared tables and pass through failureOf, which points the
 * global base URL at the hostile server, runs the call and returns its failure. The recorded
 * request lines then show whether anything was sent more than once.
 */
#include "support/app_fixture.h"
#include "support/hostile_server.h"
#include "support/run_task.h"

#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "platform/server_settings.h"

#include <functional>

using testsupport::runTask;
using Ending = HostileServer::Ending;

namespace
{

using Call = std::function<QCoro::Task<HttpResponse>(const HttpClient &)>;

// The name is also the HTTP method, which one test compares with the start of the recorded request
// line. The call takes the client as an argument because failureOf builds that client later, after
// changing the base URL.
struct NamedCall {
    const char *name;
    Call call;
};

const std::vector<NamedCall> &everyMethod()
{
    // Built once and shared by reference. GET must stay first, since a test picks it by index, and
    // a test further down expects four entries.
    static const std::vector<NamedCall> calls = {
        {"GET", [](const HttpClient &client) { return client.get(QStringLiteral("unit")); }},
        {"POST",
         [](const HttpClient &client) {
             return client.post(QStringLiteral("unit"), nlohmann::ordered_json{{"kode_satuan", "KG"}});
         }},
        {"PUT",
         [](const HttpClient &client) {
             return client.put(QStringLiteral("unit/u1"), nlohmann::ordered_json{{"kode_satuan", "KG"}});
         }},
        {"DELETE", [](const HttpClient &client) { return client.deleteResource(QStringLiteral("unit/u1")); }},
    };
    return calls;
}

// Every method, and a POST without a body (it closes a stock count).
std::vector<NamedCall> everyMethodAndABodilessChange()
{
    // Works on a copy, so the shared table keeps its four entries.
    std::vector<NamedCall> calls = everyMethod();
    calls.push_back({"POST", [](const HttpClient &client) {
                         return client.post(QStringLiteral("stock-opname/close"), std::nullopt,
                                            {{QStringLiteral("no"), QStringLiteral("SO-1")}});
                     }});
    return calls;
}

// One chunk of a chunked body.
std::string chunk(const std::string &data)
{
    char size[16];
    // A chunk's size is written in hexadecimal: 20 bytes of data are announced as "14".
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

class FailedExchangeTest : public AppFixture
{
protected:
    // Runs one call against `hostile` and gives the failure it raised (a test failure when none).
    static std::optional<DioErrorException> failureOf(HostileServer &hostile, const Call &call,
                                                      bool isAuth = false)
    {
        // Must come before the client is built in the next statement, so that the call goes to the
        // hostile server.
        ServerSettings::setBaseUrl(QString::fromStdString(hostile.baseUrl()));
        try {
            const HttpResponse response = runTask(call(Client(QStringLiteral("secret-token")).init(isAuth)));
            // A success is recorded as a test failure, and the empty result then stops the caller
            // at its ASSERT_TRUE.
            ADD_FAILURE() << "the call succeeded with " << response.statusCode << ": "
                          << response.body.toStdString();
        } catch (const DioErrorException &failure) {
            return failure;
        }
        return std::nullopt;
    }
};

TEST_F(FailedExchangeTest, ARedirectIsAFailureAndNothingReachesTheOtherPort)
{
    HostileServer hostile;
    for (const char *status :
         {"301 Moved Permanently", "302 Found", "307 Temporary Redirect", "308 Permanent Redirect"}) {
        for (const bool login : {false, true}) {
            SCOPED_TRACE(std::string(status) + (login ? " login" : " unit"));
            // The target is a live address on the fixture's server, so a client that followed the
            // redirect would show up in that server's request count.
            const std::string target = server->baseUrl() + (login ? "api/auth/login" : "api/v1/unit");
            hostile.setScript({HostileServer::response(status, "", "Location: " + target + "\r\n")});
            const Call call = [login](const HttpClient &client) {
                return login ? client.post(QStringLiteral("auth/login"),
                                           nlohmann::ordered_json{{"user_id", "A"}, {"password", "rahasia"}})
                             : client.get(QStringLiteral("unit"));
            };
            const auto failure = failureOf(hostile, call, login);
            ASSERT_TRUE(failure);
            // stoi reads the leading digits and stops at the space, so "301 Moved Permanently"
            // gives 301.
            EXPECT_EQ(failure->statusCode(), std::stoi(status));
        }
    }
    // Four statuses, each with and without login, make eight calls with one request each.
    EXPECT_EQ(hostile.requestLines().size(), 8u);
    EXPECT_EQ(server->requestCount(), 0u) << "the token or the password reached another server";
}

TEST_F(FailedExchangeTest, AnAnswerThatBreaksOffIsAFailureWhateverItsStatus)
{
    // Bounds the last case, where the connection stays open and nothing more arrives.
    HttpClient::setTransferTimeoutMs(300);
    const std::string json = R"([{"_id":"u1","kode_satuan":"KG","nama_satuan":"KILOGRAM"}])";
    // The first body is complete, valid JSON of 58 bytes against an announced 400, so parsing
    // alone would accept it. In the first chunked case all the data arrives, as 20 and 38 bytes,
    // and only the closing empty chunk is lacking. The second stops at 30 characters, after the
    // size line and 26 bytes of data.
    const std::vector<std::pair<const char *, HostileServer::Script>> answers = {
        {"body shorter than its length",
         {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n" + json}},
        {"created, then cut short", {"HTTP/1.1 201 Created\r\nContent-Length: 30\r\n\r\nBRG-0000"}},
        {"head only, then reset", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n", Ending::reset}},
        {"chunked, closed before the last chunk",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(json.substr(0, 20)) +
          chunk(json.substr(20))}},
        {"chunked, closed inside a chunk",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(json).substr(0, 30)}},
        {"head and part of the body, then silence",
         {"HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n" + json, Ending::silence}},
    };
    for (const auto &[name, script] : answers) {
        SCOPED_TRACE(name);
        HostileServer hostile(script);
        const auto failure = failureOf(hostile, everyMethod()[0].call);
        ASSERT_TRUE(failure);
        // The head carried 200 or 201, but that status is withheld because the answer is
        // incomplete.
        EXPECT_FALSE(failure->statusCode().has_value());
        EXPECT_EQ(failure->toastText(), QStringLiteral("[ null ]   Error Accoured From Server"));
    }
}

TEST_F(FailedExchangeTest, ARequestIsNeverSentAgainWhenTheConnectionIsResetBeforeTheAnswer)
{
    for (const auto &[name, call] : everyMethodAndABodilessChange()) {
        SCOPED_TRACE(name);
        // A new server for each call, so that its count covers this call alone.
        HostileServer hostile({"", Ending::reset});
        const auto failure = failureOf(hostile, call);
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->statusCode().has_value());
        // A resend, by Qt's channel or by the client's repeats, goes out before the call fails, and
        // the server records each request before it resets the connection: the count is final.
        const auto lines = hostile.requestLines();
        ASSERT_EQ(lines.size(), 1u);
        // A request line starts with the method, so the text before the first space identifies the
        // call.
        EXPECT_EQ(lines[0].substr(0, lines[0].find(' ')), name);
    }
}

TEST_F(FailedExchangeTest, ASilentServerEndsTheCallAfterTheTransferTimeOut)
{
    // The default of two minutes is read before the next line shortens it for this test.
    EXPECT_EQ(HttpClient::transferTimeoutMs(), 120000);
    HttpClient::setTransferTimeoutMs(300);
    HostileServer hostile({"", Ending::silence});
    for (const auto &[name, call] : everyMethod()) {
        SCOPED_TRACE(name);
        const auto failure = failureOf(hostile, call);
        ASSERT_TRUE(failure);
        EXPECT_FALSE(failure->statusCode().has_value());
    }
    // All four methods share this one server, so a total of four means that none was repeated
    // after its time-out.
    EXPECT_EQ(hostile.requestLines().size(), 4u);
}

} // namespace
