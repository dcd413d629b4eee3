/*
 * Surrounds each test with a running program: a fake server, an emptied session store and a new
 * MyApp with its window shown. The server address and the session store outlive a single test, so
 * SetUp resets both before it builds the program. TearDown goes the other way, program first, then
 * server. The helpers poll the interface while events run, or change the session or server address
 * under the running program.
 */
#include "support/app_fixture.h"

#include "support/run_task.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "domain/client/http_client.h"
#include "domain/services/shared_preferences_service.h"
#include "domain/services/toast.h"
#include "platform/server_settings.h"
#include "widgets/dropdown_base.h"
#include "widgets/dropdown_menu.h"

#include <QApplication>
#include <QListView>
#include <QTcpServer>
#include <QTest>

// Defined here because the header only declares MyApp, and destroying its unique_ptr needs the
// full type.
AppFixture::AppFixture() = default;
AppFixture::~AppFixture() = default;

void AppFixture::SetUp()
{
    server = std::make_unique<FakeServer>();
    HttpClient::setMaximumBodyBytes(HttpClient::defaultMaximumBodyBytes); // a test may have lowered it
    // The page shown after login loads the suppliers; unless a test says otherwise there are none.
    server->on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, nlohmann::json::array()));
    ServerSettings::setBaseUrl(QString::fromStdString(server->baseUrl()));
    SharedPreferencesService().clearAll();
    app = std::make_unique<MyApp>(*qApp);
    app->window().show();
    // Start-up steps that run once the event loop turns (the login page's check for a stored
    // session) finish before the test begins.
    QApplication::processEvents();
}

void AppFixture::TearDown()
{
    // The program goes while the server still exists, and pending events run before the server
    // follows.
    app.reset();
    QApplication::processEvents();
    server.reset();
}

bool AppFixture::restartInActiveWindow()
{
    // Reset first, since assigning directly would build the new program while the old one still
    // lived. Server and session store are kept, so a stored session carries over.
    app.reset();
    QApplication::processEvents();
    app = std::make_unique<MyApp>(*qApp);
    window().resize(MainWindow::designWidth, MainWindow::designHeight);
    window().show();
    window().activateWindow();
    return QTest::qWaitForWindowActive(&window());
}

MainWindow &AppFixture::window() const
{
    return app->window();
}

bool AppFixture::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool AppFixture::waitForToast(const QString &text, int timeoutMs)
{
    return waitFor([&] { return Toast::visibleTexts().contains(text); }, timeoutMs);
}

QStringList AppFixture::toasts()
{
    return Toast::visibleTexts();
}

void AppFixture::storeSession(const QString &token)
{
    SharedPreferencesService session;
    session.setUserID(QStringLiteral("KASIR1"));
    session.setLevel(QStringLiteral("1"));
    testsupport::runTask(session.setPassword(QStringLiteral("rahasia")));
    session.setToken(token);
    session.setRefreshToken(QStringLiteral("refresh-1"));
}

void AppFixture::pointAtAClosedPort()
{
    QTcpServer closed;
    // Listening lets the system pick a free port; closing then leaves a number with no listener.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    ServerSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
}

void AppFixture::expectNoSession()
{
    const SharedPreferencesService session;
    for (const QString &value : {session.getUserID(), session.getLevel(), session.getPassword(),
                                 session.getToken(), session.getRefreshToken()})
        EXPECT_EQ(value, QStringLiteral("-"));
}

void AppFixture::choose(DropdownBase *dropdown, const QString &text)
{
    DropdownMenu *menu = nullptr;
    // The menu is opened and fetched inside the polled condition, so one that closes or is
    // replaced meanwhile is picked up again.
    ASSERT_TRUE(waitFor([&] {
        if (!dropdown->openedMenu()) dropdown->openMenu();
        menu = dropdown->openedMenu();
        return menu && !menu->showsLoading() && menu->visibleTexts().contains(text);
    })) << text.toStdString();
    // The position in visibleTexts() doubles as the model row; among duplicate texts the first is
    // clicked.
    const int row = int(menu->visibleTexts().indexOf(text));
    // visualRect() answers in viewport coordinates, so the click must go to the viewport.
    QTest::mouseClick(menu->list()->viewport(), Qt::LeftButton, {},
                      menu->list()->visualRect(menu->list()->model()->index(row, 0)).center());
    EXPECT_EQ(dropdown->shownText(), text);
}
