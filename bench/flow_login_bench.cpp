// From Enter on the login page to the first page, against the reference server on loopback, with
// the rounds both sides use for passwords (600,000 PBKDF2-SHA-256 rounds): the server checks the
// password while the client computes its own verifier. Aim: 0.5 s.
// For comparison, the two slow parts alone: the login call and the verifier.
#include "app/main_window.h"
#include "app/my_app.h"
#include "backoffice_server.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "database.h"
#include "demo.h"
#include "domain/client/client.h"
#include "domain/services/auth_service.h"
#include "domain/services/password_verifier.h"
#include "domain/services/shared_preferences_service.h"
#include "flow_main.h"
#include "pages/auth/auth_screen.h"
#include "platform/server_settings.h"
#include "widgets/custom_form_field.h"
#include "widgets/password_field.h"

#include <QApplication>
#include <QCoroTask>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <thread>

namespace
{

// The reference server with a small demo shop on a free loopback port, for the whole run.
class ReferenceServer
{
public:
    // Seeding comes before serving, so the shop is complete when the first request arrives.
    // Binding to port 0 lets the system pick a free port, and the base URL can be set only once
    // bind() has returned that number.
    ReferenceServer()
    {
        bo::ServerConfig config;
        config.dataDir = std::filesystem::path(m_dir.path().toStdString());
        m_server = std::make_unique<bo::BackofficeServer>(config);
        bo::DemoSize size;
        size.items = 40;
        size.salesLines = 100;
        size.suppliers = 4;
        // Seeding returns the logins it made; the admin's password is kept because the benchmarks
        // must type it in or send it.
        m_password =
            bo::seedDemo(*m_server->database().session(), m_server->config(), size).logins.at("admin");
        const int port = m_server->bind("127.0.0.1", 0);
        m_thread = std::thread([this] { m_server->serve(); });
        ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    }
    // stop() must come first: join() waits until serve() returns, and destroying a thread that is
    // still joinable would end the process.
    ~ReferenceServer()
    {
        m_server->stop();
        m_thread.join();
    }
    QString password() const { return QString::fromStdString(m_password); }

private:
    // Declared first and so destroyed last: the server's data directory outlives the server that
    // uses it.
    QTemporaryDir m_dir;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::thread m_thread;
    std::string m_password;
};

ReferenceServer &server()
{
    // Built on the first call, which each login benchmark makes ahead of its loop, so seeding and
    // starting stay out of the measured time.
    static ReferenceServer instance;
    return instance;
}

// Keeps the event loop running while it polls, so replies and page changes get through; false
// after 20 seconds without success.
bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 20000);
}

void BM_EnterToFirstPage(benchmark::State &state)
{
    const QString password = server().password();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous round left a logged-in session; without clearing it the next MyApp would
        // not start on the login page.
        SharedPreferencesService().clearAll();
        MyApp app(*qApp);
        app.window().show();
        QApplication::processEvents();
        Navigator &navigator = NavigatorService::navigatorKey();
        auto *login = qobject_cast<AuthScreen *>(navigator.currentPage());
        if (!login) {
            state.SkipWithError("the login page is not shown");
            break;
        }
        login->usernameField()->lineEdit()->setText(QStringLiteral("admin"));
        login->passwordField()->lineEdit()->setText(password);
        state.ResumeTiming();

        QTest::keyClick(login->passwordField()->lineEdit(), Qt::Key_Return);
        // Compares the whole route list, so home must be the only route left, with the login page
        // gone from the stack.
        if (!waitFor([&] { return navigator.routes() == QStringList{NavigatorService::homeRoute}; })) {
            state.SkipWithError("the first page did not come");
            break;
        }
    }
}
// Real time, because much of the wait is spent on other threads, which the main thread's CPU time
// would not show.
BENCHMARK(BM_EnterToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

template <class T> T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    // Captures nothing: parameters are kept in the coroutine's own frame, while captures would
    // live in the lambda object.
    auto run = [](QCoro::Task<T> inner, std::optional<T> *out, QEventLoop *done) -> QCoro::Task<void> {
        out->emplace(co_await std::move(inner));
        done->quit();
    };
    auto runner = run(std::move(task), &result, &loop);
    // A task that finished without suspending has already called quit() on a loop not yet running,
    // which has no effect; exec() would then never return.
    if (!result) loop.exec();
    return std::move(*result);
}

void BM_LoginCallAlone(benchmark::State &state)
{
    const QString password = server().password();
    for (auto _ : state)
        benchmark::DoNotOptimize(await(AuthService(Client(QStringLiteral("-")).init(true))
                                           .login(AuthModel{QStringLiteral("admin"), password})));
}
BENCHMARK(BM_LoginCallAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_VerifierAlone(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordVerifier::create(QStringLiteral("RAHASIA")));
}
BENCHMARK(BM_VerifierAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runFlowBenchmarks(argc, argv);
}
