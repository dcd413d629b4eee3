/*
 * Sends service calls through callService and checks what the user is left with: the loading
 * overlay of UtilityProvider, the toasts, and the answer handed back. The calls go either to a
 * service that throws or to UserService against the fixture's fake server. A ServiceAnswer holds
 * the overlay, so where each answer is declared and destroyed is part of what is tested. The last
 * test covers a task with no caller to receive its exception.
 */
#include "support/app_fixture.h"
#include "support/run_task.h"

#include "domain/client/http_client.h"
#include "domain/services/user_service.h"
#include "provider/providers.h"
#include "provider/service_call.h"
#include "provider/utility_provider.h"

#include <QCoroTimer>
#include <stdexcept>

using testsupport::runTask;

namespace
{

// A service whose operation fails in a way no service is meant to: not an HTTP failure, not a
// plain failure with a message.
class BrokenService
{
public:
    explicit BrokenService(HttpClient) {}
    QCoro::Task<ApiReturnValue<QString>> explode(QString what)
    {
        // The pause suspends the coroutine first, so the exception leaves a resumed task and not
        // the call that started it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw std::runtime_error(what.toStdString());
    }
};

QCoro::Task<void> failLater()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::logic_error("reload broke");
}

class ServiceCallTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
    }
    static QPointer<UtilityProvider> utility() { return &Providers::get<UtilityProvider>(); }
};

TEST_F(ServiceCallTest, AnUnexpectedExceptionEndsTheOverlayAndShowsAnErrorToast)
{
    ServiceAnswer<QString> answer =
        runTask(callService(utility(), &BrokenService::explode, QStringLiteral("out of memory")));
    EXPECT_FALSE(answer);
    EXPECT_FALSE(answer.answered());
    // The answer is still in scope here, so it is the failure that ended the overlay, not the
    // answer's destruction.
    EXPECT_FALSE(utility()->isLoading());
    EXPECT_EQ(toasts(), QStringList{"Terjadi Kesalahan Yang Tidak Terduga"});
}

TEST_F(ServiceCallTest, TheOverlayLastsAsLongAsTheCallersAnswer)
{
    server->on("GET", "/api/v1/users", FakeServer::Reply::json(200, nlohmann::json::array()));
    {
        ServiceAnswer<std::vector<UsersModel>> answer =
            runTask(callService(utility(), &UserService::getAllUser));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(utility()->isLoading()); // the caller still stores and notifies
    }
    // Leaving the block destroyed the answer, and the overlay went with it.
    EXPECT_FALSE(utility()->isLoading());

    // With Overlay::none the answer is alive at the checks below, yet nothing is loading.
    ServiceAnswer<std::vector<UsersModel>> quiet =
        runTask(callService(CallOptions{.overlay = Overlay::none}, utility(), &UserService::getAllUser));
    EXPECT_TRUE(quiet);
    EXPECT_FALSE(utility()->isLoading());
}

TEST_F(ServiceCallTest, PlainFailuresAreShownAsTheCallerChooses)
{
    // The body is the same empty array as in the successful case, so the status 202 alone makes
    // this a failure.
    server->on("GET", "/api/v1/users", FakeServer::Reply::json(202, nlohmann::json::array()));
    QStringList shown;
    CallOptions options{.showFailure = [&shown](const QString &message) { shown << message; }};
    ServiceAnswer<std::vector<UsersModel>> answer =
        runTask(callService(std::move(options), utility(), &UserService::getAllUser));
    EXPECT_FALSE(answer);
    EXPECT_EQ(shown.size(), 1);
    // The caller's showFailure takes the place of the toast; the message is not shown twice.
    EXPECT_EQ(toasts(), QStringList());
    EXPECT_FALSE(utility()->isLoading());
}

TEST_F(ServiceCallTest, ADetachedTaskThatThrowsIsReportedNotDropped)
{
    startDetached(failLater());
    EXPECT_TRUE(waitForToast("Terjadi Kesalahan Yang Tidak Terduga"));
}

} // namespace
