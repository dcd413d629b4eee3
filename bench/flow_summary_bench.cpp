// From opening "Ringkasan" (Ctrl+R in the main window) to the last of its parts filled, against
// the reference server's full demo shop (5,000 items, a year of 100,000 sales lines) on loopback.
// Aim: 500 ms. Two cases: the server's answers already kept (nothing changed since the last
// look), and right after a change, when every report is computed afresh.
#include "app/main_window.h"
#include "app/my_app.h"
#include "backoffice_server.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "database.h"
#include "demo.h"
#include "domain/services/shared_preferences_service.h"
#include "flow_main.h"
#include "pages/base_screen.h"
#include "pages/ringkasan/ringkasan_screen.h"
#include "platform/server_settings.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{

// The reference server with the full demo shop on a free loopback port, for the whole run.
class DemoServer
{
public:
    DemoServer()
    {
        bo::ServerConfig config;
        config.dataDir = std::filesystem::path(m_dir.path().toStdString());
        config.passwordRounds = 1000;
        m_server = std::make_unique<bo::BackofficeServer>(config);
        const std::string password =
            bo::seedDemo(*m_server->database().session(), m_server->config()).logins.at("admin");
        m_port = m_server->bind("127.0.0.1", 0);
        m_thread = std::thread([this] { m_server->serve(); });
        ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
        const nlohmann::json login{{"user_id", "admin"}, {"password", password}};
        const auto answer = client().Post("/api/auth/login", login.dump(), "application/json");
        m_token = nlohmann::json::parse(answer->body).at("access_token").get<std::string>();
    }
    ~DemoServer()
    {
        m_server->stop();
        m_thread.join();
    }
    const std::string &token() const { return m_token; }
    // A change of the shop's data: every answer the server kept is stale.
    void change()
    {
        const nlohmann::json condition{{"kondisi", "KONDISI " + std::to_string(++m_changes)}};
        client().Post("/api/v1/condition", {{"Authorization", "Bearer " + m_token}}, condition.dump(),
                      "application/json");
    }

private:
    httplib::Client client() const { return httplib::Client("127.0.0.1", m_port); }

    QTemporaryDir m_dir;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_token;
    int m_changes = 0;
};

DemoServer &server()
{
    static DemoServer instance;
    return instance;
}

RingkasanScreen *shownSummary()
{
    auto *home = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
    return home ? qobject_cast<RingkasanScreen *>(home->currentPage()) : nullptr;
}

// A stored session of the demo's admin, so the program opens on the main window.
void storeSession()
{
    SharedPreferencesService session;
    session.setToken(QString::fromStdString(server().token()));
    session.setUserID(QStringLiteral("admin"));
    session.setLevel(QStringLiteral("1"));
    QEventLoop loop;
    bool stored = false;
    auto run = [](QCoro::Task<void> task, bool *done, QEventLoop *waiting) -> QCoro::Task<void> {
        co_await std::move(task);
        *done = true;
        waiting->quit();
    };
    auto runner = run(session.setPassword(QStringLiteral("-")), &stored, &loop);
    if (!stored) loop.exec();
}

void openToLastTile(benchmark::State &state, bool afterChange)
{
    storeSession();
    MyApp app(*qApp);
    app.window().show();
    if (!QTest::qWaitFor([] { return NavigatorService::navigatorKey().routes().contains("/home"); }, 20000)) {
        state.SkipWithError("the main window did not come");
        return;
    }
    // Once before timing: the server's statements and caches as a shop that is in use has them.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_R, Qt::ControlModifier);
    if (!QTest::qWaitFor([] { return shownSummary() && shownSummary()->isLoaded(); }, 60000)) {
        state.SkipWithError("the summary did not fill");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1, Qt::ControlModifier);
        if (!QTest::qWaitFor([] { return !shownSummary(); }, 5000)) {
            state.SkipWithError("the first page did not come back");
            break;
        }
        if (afterChange) server().change();
        state.ResumeTiming();

        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_R, Qt::ControlModifier);
        if (!QTest::qWaitFor([] { return shownSummary() && shownSummary()->isLoaded(); }, 60000)) {
            state.SkipWithError("the summary did not fill");
            break;
        }
    }
}

void BM_OpenToLastTileAnswersKept(benchmark::State &state)
{
    openToLastTile(state, false);
}
BENCHMARK(BM_OpenToLastTileAnswersKept)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_OpenToLastTileAfterChange(benchmark::State &state)
{
    openToLastTile(state, true);
}
BENCHMARK(BM_OpenToLastTileAfterChange)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runFlowBenchmarks(argc, argv);
}
