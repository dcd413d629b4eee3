/*
 * Runs AuthProvider's login, logout, token refresh, last-user check and user list against a
 * FakeServer and checks the requests, stored session, toasts, routes and loading flag that result.
 * A reply is registered with server->on() before runTask() runs the coroutine that asks for it,
 * and the requests are read back afterwards. Session values are checked both in
 * SharedPreferencesService and in the provider's own loginRecord(), since the two can differ. The
 * last case covers SidebarProvider instead.
 */
#include "auth_samples.h"
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/services/password_verifier.h"
#include "domain/services/shared_preferences_service.h"
#include "platform/app_paths.h"
#include "platform/server_settings.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"
#include "provider/sidebar_provider.h"
#include "provider/utility_provider.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using testsupport::runTask;

namespace
{

using authsamples::loginAnswer;

class AuthProviderTest : public AppFixture
{
protected:
    AuthProvider &auth() const { return Providers::get<AuthProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
};

TEST_F(AuthProviderTest, LoginPostsTheTypedCredentialsAndStoresTheSession)
{
    // Status 201 is part of what makes a login succeed: the same body with 200 is a failed login
    // in the next test.
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, loginAnswer));
    QSignalSpy changed(&auth(), &AuthProvider::changed);

    EXPECT_TRUE(runTask(auth().login(AuthModel{"kasir1", "Rahasia"})));

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/auth/login");
    // Nothing is stored yet, so a dash stands where the token would be.
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer -");
    // Compared as text, which fixes the order of the keys as well, and the password goes out in
    // the case it was typed.
    EXPECT_EQ(requests[0].body, R"({"user_id":"kasir1","password":"Rahasia"})");

    const SharedPreferencesService session;
    EXPECT_EQ(session.getUserID(), "kasir1");
    EXPECT_EQ(session.getLevel(), "2");
    EXPECT_EQ(session.getToken(), "acc-1");
    EXPECT_EQ(session.getRefreshToken(), "ref-1");
    // The store must not hold the password in any mix of upper and lower case. Verifying "rahasia"
    // after a login with "Rahasia" shows that the check ignores case.
    EXPECT_FALSE(session.getPassword().contains("Rahasia", Qt::CaseInsensitive));
    EXPECT_TRUE(runTask(session.verifyPassword("rahasia")));
    EXPECT_EQ(auth().loginRecord(), AuthModelResponse({"acc-1", "ref-1", "kasir1", "2"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(loading());
}

TEST_F(AuthProviderTest, FailedLoginsStoreNothingAndSayWhy)
{
    struct Case {
        const char *name;
        FakeServer::Reply reply;
        QString toast;
    };
    // Only the first case expects the server's message, shown with its status; the others share
    // one general text. Of the bodies under 201, one lacks a field, one is not JSON, and two hold
    // tokens that are unfit for a header: a line break would end the Authorization line and start
    // another header.
    const std::vector<Case> cases = {
        {"wrong password", FakeServer::Reply::json(401, {{"message", "Password Salah"}}),
         "[ 401 ]   Password Salah"},
        {"unexpected status", FakeServer::Reply::json(200, loginAnswer),
         "Login Failed, Check Email And Password"},
        {"answer without a refresh token",
         FakeServer::Reply::json(201, {{"access_token", "a"}, {"user_id", "u"}, {"level", "1"}}),
         "Login Failed, Check Email And Password"},
        {"answer that is no JSON", FakeServer::Reply::text(201, "OK"),
         "Login Failed, Check Email And Password"},
        {"access token that would add a header",
         FakeServer::Reply::json(201, {{"access_token", "a\r\nX-Injected: 1"},
                                       {"refresh_token", "r"},
                                       {"user_id", "u"},
                                       {"level", "1"}}),
         "Login Failed, Check Email And Password"},
        {"refresh token with a space or a letter beyond ASCII",
         FakeServer::Reply::json(
             201, {{"access_token", "a"}, {"refresh_token", "r \u00e9"}, {"user_id", "u"}, {"level", "1"}}),
         "Login Failed, Check Email And Password"},
    };
    for (const Case &c : cases) {
        // The loop relies on a later reply for the same path replacing the earlier one.
        server->on("POST", "/api/auth/login", c.reply);
        EXPECT_FALSE(runTask(auth().login(AuthModel{"kasir1", "x"}))) << c.name;
        EXPECT_TRUE(waitForToast(c.toast)) << c.name;
        EXPECT_FALSE(loading()) << c.name;
        EXPECT_FALSE(auth().loginRecord()) << c.name;
        EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::loginRoute})
            << c.name;
        expectNoSession();
    }
}

TEST_F(AuthProviderTest, LoginAgainstNoServerShowsTheNullToastAndStoresNothing)
{
    pointAtAClosedPort();
    EXPECT_FALSE(runTask(auth().login(AuthModel{"kasir1", "x"})));
    // Without an answer there is no status, so the toast has null where the 401 case has its
    // number.
    EXPECT_TRUE(waitForToast("[ null ]   Error Accoured From Server"));
    EXPECT_FALSE(loading());
    expectNoSession();
}

TEST_F(AuthProviderTest, CheckLastUserNeedsBothUserIdAndVerifierAndAsksNoServer)
{
    SharedPreferencesService session;
    EXPECT_FALSE(auth().checkLastUser());
    session.setUserID("kasir1");
    EXPECT_FALSE(auth().checkLastUser());
    // Emptied so that the verifier is tried without a user id, the reverse of the step before.
    session.clearAll();
    runTask(session.setPassword("x"));
    EXPECT_FALSE(auth().checkLastUser());
    session.setUserID("kasir1");
    // Made after the three refused checks, so the count covers the successful one alone.
    QSignalSpy changed(&auth(), &AuthProvider::changed);
    EXPECT_TRUE(auth().checkLastUser());
    EXPECT_EQ(changed.count(), 1);
    // Finding a last user is not a login: no record is made and no request sent.
    EXPECT_FALSE(auth().loginRecord());
    EXPECT_FALSE(loading());
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(AuthProviderTest, LogoutSendsUserAndRefreshTokenAndClearsTheSession)
{
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, loginAnswer));
    server->on("POST", "/api/auth/logout", FakeServer::Reply::json(201, {{"message", "ok"}}));
    ASSERT_TRUE(runTask(auth().login(AuthModel{"kasir1", "x"})));
    SharedPreferencesService().setLevel("9"); // any key, also ones logout does not send
    // Made after the login, whose own changed() would otherwise be counted.
    QSignalSpy changed(&auth(), &AuthProvider::changed);

    EXPECT_TRUE(runTask(auth().logout()));

    const auto logouts = server->requestsTo("POST", "/api/auth/logout");
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0].body, R"({"user_id":"kasir1","refresh_token":"ref-1"})");
    EXPECT_EQ(logouts[0].header("Authorization"), "Bearer acc-1");
    expectNoSession();
    EXPECT_FALSE(auth().loginRecord());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AuthProviderTest, FailedLogoutKeepsTheSessionAndShowsNothing)
{
    // Even a 200 counts as a failed logout here; the 201 of the test above is the one that
    // succeeds. A 401 keeps the session and the route too, unlike the rejected token refresh
    // further down.
    for (const auto &reply : {FakeServer::Reply::json(500, {{"message", "down"}}),
                              FakeServer::Reply::json(200, nlohmann::json::object()),
                              FakeServer::Reply::json(401, {{"message", "Unauthorized"}})}) {
        storeSession();
        server->on("POST", "/api/auth/logout", reply);
        EXPECT_FALSE(runTask(auth().logout())) << reply.status;
        EXPECT_EQ(SharedPreferencesService().getUserID(), "KASIR1") << reply.status;
        EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::loginRoute});
    }
    pointAtAClosedPort();
    EXPECT_FALSE(runTask(auth().logout()));
    EXPECT_EQ(SharedPreferencesService().getToken(), "token-1");
    // Gives a late toast time to appear; checked at once, the list could be empty merely because
    // it had not been shown yet.
    QTest::qWait(20);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_FALSE(loading());
}

TEST_F(AuthProviderTest, RefreshOnAStoredSessionBuildsTheRecordFromTheStore)
{
    // Fills the store while the provider holds no record, so user id, refresh token and level must
    // come from there. The new access token is the one value from the server.
    storeSession("old-token");
    server->on("POST", "/api/auth/token", FakeServer::Reply::json(201, {{"access_token", "new-token"}}));
    QSignalSpy changed(&auth(), &AuthProvider::changed);

    EXPECT_TRUE(runTask(auth().refreshToken("RaHaSiA")));

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/auth/token");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer old-token");
    EXPECT_EQ(requests[0].body, R"({"user_id":"KASIR1","refresh_token":"refresh-1"})");
    EXPECT_EQ(SharedPreferencesService().getToken(), "new-token");
    EXPECT_EQ(SharedPreferencesService().getRefreshToken(), "refresh-1");
    EXPECT_EQ(auth().loginRecord(), AuthModelResponse({"new-token", "refresh-1", "KASIR1", "1"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(loading());
}

TEST_F(AuthProviderTest, RefreshAfterALoginReplacesOnlyTheAccessToken)
{
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, loginAnswer));
    server->on("POST", "/api/auth/token", FakeServer::Reply::json(201, {{"access_token", "acc-2"}}));
    ASSERT_TRUE(runTask(auth().login(AuthModel{"kasir1", "x"})));
    SharedPreferencesService().setLevel("7"); // the held record wins over the store
    EXPECT_TRUE(runTask(auth().refreshToken("X")));
    // Level 2 is from the login answer, not the 7 written to the store, and acc-1 has become
    // acc-2.
    EXPECT_EQ(auth().loginRecord(), AuthModelResponse({"acc-2", "ref-1", "kasir1", "2"}));
}

TEST_F(AuthProviderTest, RefreshWithAWrongPasswordSendsNothingAndShowsNothing)
{
    storeSession();
    EXPECT_FALSE(runTask(auth().refreshToken("rahasia2")));
    // The password is compared locally first; a wrong one ends the refresh before a request is
    // made.
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_FALSE(loading());
    QTest::qWait(20);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(AuthProviderTest, ThePasswordIsVerifiedOnAWorkerUnderTheOverlay)
{
    // A check of the shipped length, so the loop has turns to show.
    PasswordVerifier::setRounds(PasswordVerifier::shipped);
    storeSession();
    // Each tick is a turn of the UI thread's event loop while the lock screen's check runs.
    int ticks = 0;
    // Stays true once a tick has seen the overlay, so ticks before or after the check cannot undo
    // it.
    bool overlayWhileChecking = false;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        ++ticks;
        overlayWhileChecking = overlayWhileChecking || loading();
    });
    heartbeat.start(1);
    // A wrong password stops the refresh after the check, so no server request adds turns to the
    // count.
    EXPECT_FALSE(runTask(auth().refreshToken("salah")));
    heartbeat.stop();
    EXPECT_GT(ticks, 0) << "the window froze while the password was checked";
    EXPECT_TRUE(overlayWhileChecking);
    EXPECT_FALSE(loading());
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(AuthProviderTest, AnOlderVerifierUnlocksAndIsReplacedAtTheNextLogin)
{
    PasswordVerifier::setRounds(PasswordVerifier::shipped);
    storeSession();
    // Overwrites only the verifier; user id and tokens stay as storeSession() left them.
    QSettings(AppPaths::sessionFile(), QSettings::IniFormat)
        .setValue("PASSWORD", // "RAHASIA" at 120,000 rounds
                  "pbkdf2-sha256$120000$MDEyMzQ1Njc4OWFiY2RlZg==$"
                  "4QsKd0ZbDfvWNJriuot3T0robSng4RJUSeKEm7rCqn8=");
    server->on("POST", "/api/auth/token", FakeServer::Reply::json(201, {{"access_token", "acc-2"}}));
    // Succeeds only if the rounds are read from the stored text, 120000, and not from the current
    // setting of 600000.
    EXPECT_TRUE(runTask(auth().refreshToken("rahasia")));

    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, loginAnswer));
    ASSERT_TRUE(runTask(auth().login(AuthModel{"kasir1", "Rahasia"})));
    const QString verifier = SharedPreferencesService().getPassword();
    // The text is split at the dollar signs: part 0 names the algorithm, part 1 is the number of
    // rounds.
    EXPECT_EQ(verifier.split('$').at(1), "600000");
    EXPECT_TRUE(runTask(SharedPreferencesService().verifyPassword("RAHASIA")));
}

TEST_F(AuthProviderTest, RefreshAnswersWithoutATokenKeepTheOldOne)
{
    const QString toast = "Gagal Mengambil Data, Silahkan Logout Dan Login Kembali";
    // Seven replies have status 201 but no usable token: a wrong key, an empty text, a number, a
    // body that is not JSON, a line break, a letter beyond ASCII and a tab. The last has a usable
    // token under status 200.
    for (const auto &reply :
         {FakeServer::Reply::json(201, {{"token", "x"}}),
          FakeServer::Reply::json(201, {{"access_token", ""}}),
          FakeServer::Reply::json(201, {{"access_token", 5}}), FakeServer::Reply::text(201, "garbage"),
          FakeServer::Reply::json(201, {{"access_token", "x\r\nX-Injected: 1"}}),
          FakeServer::Reply::json(201, {{"access_token", "t\u00f6k"}}),
          FakeServer::Reply::json(201, {{"access_token", "x\ty"}}),
          FakeServer::Reply::json(200, {{"access_token", "x"}})}) {
        storeSession();
        server->on("POST", "/api/auth/token", reply);
        EXPECT_FALSE(runTask(auth().refreshToken("rahasia"))) << reply.body;
        EXPECT_TRUE(waitForToast(toast)) << reply.body;
        EXPECT_EQ(SharedPreferencesService().getToken(), "token-1") << reply.body;
        EXPECT_FALSE(auth().loginRecord()) << reply.body;
        EXPECT_FALSE(loading());
    }
}

TEST_F(AuthProviderTest, RejectedRefreshTokenClearsTheSessionAndReturnsToLogin)
{
    storeSession();
    // Puts a second route on the stack, so that ending with the login route alone proves the lock
    // screen was removed.
    NavigatorService::navigatorKey().pushNamed(NavigatorService::lockScreenRoute);
    server->on("POST", "/api/auth/token",
               FakeServer::Reply::json(401, {{"message", "Invalid Refresh Token."}}));
    EXPECT_FALSE(runTask(auth().refreshToken("rahasia")));
    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::loginRoute});
    expectNoSession();
    EXPECT_FALSE(loading());
}

TEST_F(AuthProviderTest, UserListReadsTheUsersAndIsEmptyOnFailure)
{
    storeSession();
    server->on("GET", "/api/v1/users",
               FakeServer::Reply::json(
                   200, nlohmann::json::array({{{"user_id", "K1"}, {"user_name", "SITI"}, {"level", "1"}},
                                               {{"user_id", "K2"}, {"user_name", "ANI"}, {"level", "2"}}})));
    const std::vector<UsersModel> users = runTask(auth().getDropdown());
    EXPECT_EQ(users, (std::vector<UsersModel>{{"K1", "SITI", "1"}, {"K2", "ANI", "2"}}));
    EXPECT_EQ(server->requests().at(0).header("Authorization"), "Bearer token-1");
    EXPECT_FALSE(loading());

    // One object where a list is expected gives an empty list and a toast, not an error to the
    // caller.
    server->on("GET", "/api/v1/users", FakeServer::Reply::json(200, {{"user_id", "K1"}}));
    EXPECT_TRUE(runTask(auth().getDropdown()).empty());
    EXPECT_TRUE(waitForToast("Something Wrong While Adding Data"));

    // With home on the stack, a 401 is seen to replace the whole stack with the lock screen, where
    // a rejected refresh leads to the login page.
    NavigatorService::navigatorKey().pushNamed(NavigatorService::homeRoute);
    server->on("GET", "/api/v1/users", FakeServer::Reply::json(401, {{"message", "Unauthorized"}}));
    EXPECT_TRUE(runTask(auth().getDropdown()).empty());
    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::lockScreenRoute});
    EXPECT_TRUE(waitForToast("[ 401 ]   Unauthorized"));
    EXPECT_FALSE(loading());
}

TEST_F(AuthProviderTest, SidebarStartsOnSlotZeroWithoutATitle)
{
    SidebarProvider &sidebar = Providers::get<SidebarProvider>();
    EXPECT_EQ(sidebar.selectedIndex(), 0);
    EXPECT_FALSE(sidebar.selectedTitle());
    // Only the selection is counted; reading the start values came before.
    QSignalSpy changed(&sidebar, &SidebarProvider::changed);
    sidebar.setSelected("Laporan Best Seller", 11);
    EXPECT_EQ(sidebar.selectedIndex(), 11);
    EXPECT_EQ(sidebar.selectedTitle(), "Laporan Best Seller");
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
