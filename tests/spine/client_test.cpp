/*
 * Runs the HTTP client against the fixture's fake server and checks both ends of an exchange: the
 * request the server recorded and what the caller received. Calls are coroutine tasks that runTask
 * drives to their end; a failed one throws DioErrorException, which failureOf catches so that its
 * status, toast text and navigation can be examined. Navigation and toasts follow from showError,
 * which the tests call themselves. Other tests use a closed port or a listener that does not
 * answer, change the client's static connect timeout, or cancel a running request.
 */
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/client/api_interceptors.h"
#include "domain/client/client.h"
#include "domain/client/dio_error_exception.h"
#include "domain/client/request_cancel.h"
#include "domain/services/shared_preferences_service.h"
#include "platform/server_settings.h"

#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using testsupport::runTask;

namespace
{

// Makes one real request and gives the failure it raised.
DioErrorException failureOf(QCoro::Task<HttpResponse> task)
{
    try {
        runTask(std::move(task));
    } catch (const DioErrorException &failure) {
        return failure;
    }
    // Reached only when the task succeeded. The test is marked as failed, and an empty failure is
    // returned because the caller needs a value to go on with.
    ADD_FAILURE() << "the request did not fail";
    return DioErrorException(DioError{});
}

class ClientTest : public AppFixture
{
};

TEST_F(ClientTest, JoinsPathsToTheTwoBasePathsAndSendsTheBearerToken)
{
    server->on("GET", "/api/v1/unit", FakeServer::Reply::json(200, nlohmann::json::array()));
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, {{"access_token", "a"}}));

    // No session has been stored, so getToken gives "-" and the header becomes "Bearer -".
    const HttpResponse units = runTask(Client(SharedPreferencesService().getToken()).init().get("unit"));
    EXPECT_EQ(units.statusCode, 200);
    // init(true) selects the other base path, so "auth/login" lands under /api/ and not under
    // /api/v1/. The ordered JSON type keeps user_id before password, which the exact body
    // comparison below relies on.
    const HttpResponse login = runTask(Client("tok-9").init(true).post(
        "auth/login", nlohmann::ordered_json{{"user_id", "A"}, {"password", "B"}}));
    EXPECT_EQ(login.statusCode, 201);

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/api/v1/unit");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer -");
    EXPECT_EQ(requests[1].path, "/api/auth/login");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer tok-9");
    EXPECT_EQ(requests[1].body, R"({"user_id":"A","password":"B"})");
    // Searches within the header, so that a parameter such as a charset after the type does not
    // matter.
    EXPECT_NE(requests[1].header("Content-Type").find("application/json"), std::string::npos);
}

TEST_F(ClientTest, QueryValuesArePercentEncodedAndAbsentValuesAreBareKeys)
{
    server->on("GET", "/api/v1/item/barcode", FakeServer::Reply::json(200, nlohmann::json::array()));
    runTask(Client("t").init().get("item/barcode",
                                   {{"barcode", QStringLiteral("A&B=C D")}, {"all", std::nullopt}}));
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    // An unescaped "&" or "=" would split the barcode into further parameters. The absent value
    // leaves the bare key "all", without an equals sign.
    EXPECT_EQ(requests[0].query, "barcode=A%26B%3DC%20D&all");
}

TEST_F(ClientTest, DeleteAndPutCarryJsonBodies)
{
    server->on("DELETE", "/api/v1/category", FakeServer::Reply::json(200, nlohmann::json::object()));
    server->on("PUT", "/api/v1/unit/7", FakeServer::Reply::json(200, nlohmann::json::object()));
    // The category is named in the body and not in the path, so a DELETE sent without its body
    // would not say what to remove.
    runTask(Client("t").init().deleteResource("category", nlohmann::ordered_json{{"kode_kategori", "K1"}}));
    runTask(Client("t").init().put("unit/7",
                                   nlohmann::ordered_json{{"kode_satuan", "KG"}, {"nama_satuan", "KILO"}}));
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "DELETE");
    EXPECT_EQ(requests[0].body, R"({"kode_kategori":"K1"})");
    EXPECT_EQ(requests[1].body, R"({"kode_satuan":"KG","nama_satuan":"KILO"})");
}

TEST_F(ClientTest, Unauthorised401GoesToTheLockScreenWithEveryEarlierRouteRemoved)
{
    storeSession();
    // Puts a second route on the stack, so that the removal of every earlier route can be seen.
    NavigatorService::navigatorKey().pushNamed(NavigatorService::homeRoute);
    server->on("GET", "/api/v1/unit", FakeServer::Reply::json(401, {{"message", "Unauthorized"}}));

    const DioErrorException failure = failureOf(Client("t").init().get("unit"));
    failure.showError();

    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::lockScreenRoute});
    EXPECT_TRUE(waitForToast(QStringLiteral("[ 401 ]   Unauthorized")));
    // Going to the lock screen keeps the session, unlike the refresh token failure tested further
    // down, which clears it.
    EXPECT_EQ(SharedPreferencesService().getToken(), QStringLiteral("token-1"));
}

TEST_F(ClientTest, WrongPasswordOnlyShowsTheToast)
{
    // The status is 401 as in the previous test and only the message differs, so the status alone
    // does not decide whether to navigate.
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(401, {{"message", "Password Salah"}}));
    failureOf(Client("-").init(true).post("auth/login", nlohmann::ordered_json::object())).showError();
    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::loginRoute});
    EXPECT_TRUE(waitForToast(QStringLiteral("[ 401 ]   Password Salah")));
}

TEST_F(ClientTest, InvalidRefreshTokenReturnsToLoginAndClearsTheSessionWithoutAToast)
{
    // Three statuses with one message show that the message decides. Session and routes are built
    // anew in each round, because the round before removed them.
    for (int status : {400, 403, 500}) {
        storeSession();
        NavigatorService::navigatorKey().pushNamed(NavigatorService::homeRoute);
        NavigatorService::navigatorKey().pushNamed(NavigatorService::lockScreenRoute);
        server->on("POST", "/api/auth/token",
                   FakeServer::Reply::json(status, {{"message", "Invalid Refresh Token."}}));

        failureOf(Client("t").init(true).post("auth/token", nlohmann::ordered_json::object())).showError();

        EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::loginRoute})
            << status;
        EXPECT_EQ(SharedPreferencesService().getUserID(), QStringLiteral("-")) << status;
        EXPECT_EQ(SharedPreferencesService().getToken(), QStringLiteral("-")) << status;
        // The absence of a toast cannot be awaited, so the event loop gets 50 ms in which a late
        // one could appear.
        QTest::qWait(50);
        EXPECT_TRUE(toasts().isEmpty()) << status;
    }
}

TEST_F(ClientTest, NoServerShowsNullStatusAndDoesNotNavigate)
{
    pointAtAClosedPort();

    const DioErrorException failure = failureOf(Client("t").init().get("unit"));
    // With no HTTP answer there is no status, which the toast prints as null.
    EXPECT_FALSE(failure.statusCode().has_value());
    failure.showError();
    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::loginRoute});
    EXPECT_TRUE(waitForToast(QStringLiteral("[ null ]   Error Accoured From Server")));
}

TEST_F(ClientTest, BodiesWithoutAMessageTextCountAsNoMessage)
{
    // Four ways to lack a message: a body that is HTML, an array that holds "message" as an
    // element and not as a key, a message that is a number, and text that claims to be JSON but
    // does not parse.
    const std::vector<FakeServer::Reply> replies = {
        FakeServer::Reply::text(500, "<html><body>Internal Server Error</body></html>", "text/html"),
        FakeServer::Reply::json(500, nlohmann::json::array({"message"})),
        FakeServer::Reply::json(502, {{"message", 42}}),
        FakeServer::Reply::text(503, "garbage{{", "application/json"),
    };
    for (const auto &reply : replies) {
        server->on("GET", "/api/v1/unit", reply);
        const DioErrorException failure = failureOf(Client("t").init().get("unit"));
        EXPECT_FALSE(failure.serverMessage().has_value()) << reply.body;
        // The fallback text keeps the real status, so the third reply gives "[ 502 ]" followed by
        // the fixed words.
        EXPECT_EQ(failure.toastText(),
                  QStringLiteral("[ %1 ]   Error Accoured From Server").arg(reply.status));
    }
}

TEST(ApiInterceptorsTest, ComposesTheThreeDiagnosticLines)
{
    EXPECT_EQ(ApiInterceptors::onRequest("GET", "unit"), QStringLiteral("REQUEST[GET] => PATH: unit"));
    EXPECT_EQ(ApiInterceptors::onResponse(200, "unit"), QStringLiteral("RESPONSE[200] => PATH: unit"));
    EXPECT_EQ(ApiInterceptors::onError(std::nullopt, "unit"), QStringLiteral("ERROR[null] => PATH: unit"));
    EXPECT_EQ(ApiInterceptors::onError(404, "item"), QStringLiteral("ERROR[404] => PATH: item"));
}

} // namespace

namespace
{

// A listening socket that never accepts: once its tiny backlog is full, the kernel drops further
// connection attempts, so a client waits for the handshake as with an unreachable host.
class SilentListener
{
public:
    SilentListener()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero initialisation leaves the port at 0, which asks the kernel to pick a free one.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_socket, 0);
        // getsockname writes the chosen port back into the address, which the fillers then connect
        // to and port() reports.
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int &filler : m_fillers) {
            // Non-blocking, so that connect returns at once; a blocking one would hang this
            // constructor as soon as the backlog is full.
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
    }
    ~SilentListener()
    {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_socket);
    }
    quint16 port() const { return m_port; }

private:
    int m_socket = -1;
    // Kept open for the listener's whole life, so that they go on occupying the backlog. The value
    // -1 marks a descriptor not opened yet.
    int m_fillers[4] = {-1, -1, -1, -1};
    quint16 m_port = 0;
};

TEST_F(ClientTest, AConnectionThatIsNeverEstablishedEndsAfterTheConnectTimeout)
{
    SilentListener listener;
    ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(listener.port()));
    // A short limit keeps the test quick, and the default is put back before the checks because
    // the setting is static and shared by clients.
    HttpClient::setConnectTimeoutMs(300);
    const DioErrorException failure = failureOf(Client("t").init().get("unit"));
    HttpClient::setConnectTimeoutMs(HttpClient::defaultConnectTimeoutMs);
    EXPECT_FALSE(failure.statusCode().has_value());
    EXPECT_EQ(failure.toastText(), QStringLiteral("[ null ]   Error Accoured From Server"));
}

TEST_F(ClientTest, ASlowAnswerIsAwaitedPastTheConnectTimeout)
{
    // The answers below take 600 ms, three times this limit. They still succeed because the limit
    // covers only the time until the connection stands.
    HttpClient::setConnectTimeoutMs(200);
    // A read, a change with a body and two without one: each is out long before its answer.
    const std::vector<std::tuple<const char *, const char *, std::function<QCoro::Task<HttpResponse>()>>>
        calls = {
            {"GET", "/api/v1/unit", [] { return Client("t").init().get("unit"); }},
            {"PUT", "/api/v1/unit/u1",
             [] {
                 return Client("t").init().put("unit/u1", nlohmann::ordered_json{{"kode_satuan", "KG"}});
             }},
            {"DELETE", "/api/v1/unit/u1", [] { return Client("t").init().deleteResource("unit/u1"); }},
            {"POST", "/api/v1/stock-opname/close",
             [] { return Client("t").init().post("stock-opname/close", std::nullopt); }},
        };
    for (const auto &[method, path, call] : calls) {
        SCOPED_TRACE(method);
        // The reply is registered before call() makes the task: a QCoro task starts running when
        // it is created, so a list of ready tasks would send too early.
        FakeServer::Reply slow = FakeServer::Reply::json(200, nlohmann::json::array());
        slow.delayMs = 600;
        server->on(method, path, slow);
        EXPECT_EQ(runTask(call()).statusCode, 200);
    }
    // One request for each call: the long wait did not make the client send anything twice.
    EXPECT_EQ(server->requestCount(), calls.size());
}

// "Batal" ends a read whose answer has not come, at once and quietly, while the server still holds
// it; a change started in the same scope is not cut off, as its outcome would be unknown.
TEST_F(ClientTest, ACancelEndsAReadAtOnceQuietlyButNotAChange)
{
    FakeServer::Reply hanging = FakeServer::Reply::json(200, nlohmann::json::array());
    // Holds this answer back until releaseHanging, so the read can end only through the cancel.
    hanging.hang = true;
    server->on("GET", "/api/v1/reports/sales", hanging);
    FakeServer::Reply slow = FakeServer::Reply::json(200, nlohmann::json::object());
    slow.delayMs = 300;
    server->on("POST", "/api/v1/add_items", slow);

    RequestCancel cancel;
    // Optionals let both tasks be created inside the scope below and awaited after it has closed.
    std::optional<QCoro::Task<HttpResponse>> read;
    std::optional<QCoro::Task<HttpResponse>> change;
    {
        // Requests are tied to the cancel object when they start within this scope, so the tie
        // still holds after the block ends.
        RequestCancel::Scope scope(&cancel);
        read.emplace(Client("t").init().get("reports/sales"));
        change.emplace(Client("t").init().post("add_items", nlohmann::ordered_json::object()));
    }
    // Both requests must have reached the server first; otherwise the test could be cancelling a
    // read that was not yet sent.
    ASSERT_TRUE(waitFor([&] { return server->requestCount() == 2; }));
    // A zero timer fires once the event loop runs inside failureOf, so the cancel arrives while
    // the read is being awaited.
    QTimer::singleShot(0, &cancel, &RequestCancel::cancel);
    const DioErrorException failure = failureOf(std::move(*read));
    // This flag tells a cancel apart from a broken connection, and showError then stays quiet.
    EXPECT_TRUE(failure.dioError().cancelled);
    failure.showError();
    EXPECT_TRUE(toasts().isEmpty());
    // The change is answered after 300 ms and still completes, although the cancel went off in the
    // meantime.
    EXPECT_EQ(runTask(std::move(*change)).statusCode, 200);
    server->releaseHanging();
}

} // namespace
