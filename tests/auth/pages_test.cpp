/*
 * Drives the application window through login, lock, menu and exit with simulated keys and clicks,
 * against a fake server whose replies are set before the action that needs them. A test that
 * begins on the home page stores a session and then calls restart(), because the session is picked
 * up when the app starts. Outcomes are read from the navigator's routes, the requests the server
 * recorded, the stored session and the widgets themselves. Route changes, loading and toasts
 * settle through the event loop, so checks on them usually wait for a condition instead of looking
 * once.
 */
#include "auth_samples.h"
#include "support/app_fixture.h"
#include "support/fixed_clock.h"
#include "support/run_task.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/services/shared_preferences_service.h"
#include "pages/auth/auth_screen.h"
#include "pages/base_screen.h"
#include "pages/exit_dialog.h"
#include "pages/lock_screen.h"
#include "pages/master/add_supplier_widget.h"
#include "pages/master/supplier_screen.h"
#include "pages/menu_entry_row.h"
#include "pages/sidebar_menu.h"
#include "platform/platform.h"
#include "platform/screen_util.h"
#include "platform/server_settings.h"
#include "provider/auth_provider.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/password_field.h"
#include "widgets/side_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using testsupport::runTask;

namespace
{

using authsamples::loginAnswer;

// Adds short ways to reach the current page, the focus and the menu. They look everything up
// afresh on each call, since a route change replaces the page; a page pointer kept in a test is
// good only while that page is shown.
class PagesTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // Has to run first: activate() works on the window that the base set-up provides.
        AppFixture::SetUp();
        activate();
    }

    void activate()
    {
        // Only an active window has a focus widget. Without the wait, focused() could be null and
        // the simulated keys would have no target. ASSERT_TRUE returns from the function it stands
        // in, which is why this helper and typeLogin() return void.
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    // Ends the program and starts it again on the same session store and server.
    void restart()
    {
        // The old app is destroyed before the new one is built; a plain assignment would construct
        // the second while the first still lived. The QApplication itself stays, as a process can
        // have only one, and so does the server with its recorded requests and replies.
        app.reset();
        QApplication::processEvents();
        app = std::make_unique<MyApp>(*qApp);
        window().show();
        QApplication::processEvents();
        activate();
    }

    static Navigator &navigator() { return NavigatorService::navigatorKey(); }
    static QStringList routes() { return navigator().routes(); }
    // Null when the current page is of another type, so a test can also use it to check which page
    // is shown.
    template <class Page> static Page *page() { return qobject_cast<Page *>(navigator().currentPage()); }
    static bool onRoutes(const QStringList &expected)
    {
        // Compares the whole stack, lowest route first: a typed login ends in {home}, a start with
        // a stored session in {login, home}.
        return waitFor([&] { return routes() == expected; });
    }
    static QWidget *focused() { return QApplication::focusWidget(); }
    static QString headerUser()
    {
        return page<BaseScreen>()->findChild<QLabel *>(QStringLiteral("headerUser"))->text();
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // The menu belongs to the home page, so this works only while a BaseScreen is the current
    // page; elsewhere page() gives null.
    static MenuEntryRow *menuRow(const QString &title) { return page<BaseScreen>()->menu()->row(title); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
    // Requests besides the supplier list that the first page after login loads.
    size_t otherRequests() const
    {
        // Subtracting keeps the count independent of how often the supplier list was loaded. With
        // one login and two list loads it gives 3 - 2 = 1.
        return server->requestCount() - server->requestsTo("GET", "/api/v1/suppliers").size();
    }

    // Fills the login page from the keyboard alone: the first field has the focus, Tab, Enter.
    void typeLogin(const QString &username, const QString &password)
    {
        AuthScreen *login = page<AuthScreen>();
        ASSERT_TRUE(login);
        // The page may take its focus only once events run, hence the wait. Each focused() below
        // is evaluated anew, so after Tab the same call yields the password field.
        ASSERT_TRUE(waitFor([&] { return focused() == login->usernameField()->lineEdit(); }));
        QTest::keyClicks(focused(), username);
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_EQ(focused(), login->passwordField()->lineEdit());
        QTest::keyClicks(focused(), password);
        QTest::keyClick(focused(), Qt::Key_Return);
    }
};

TEST_F(PagesTest, KeyboardLoginPostsTheCredentialsStoresTheSessionAndOpensHome)
{
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, loginAnswer));
    typeLogin("kasir1", "Rahasia");

    // Home stands alone here: a typed login replaces the login route instead of putting home on
    // top of it.
    ASSERT_TRUE(onRoutes({NavigatorService::homeRoute}));
    EXPECT_EQ(otherRequests(), 1u);
    const auto requests = server->requestsTo("POST", "/api/auth/login");
    ASSERT_EQ(requests.size(), 1u);
    // No session is stored yet, and the header still goes out with a dash in the token's place.
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer -");
    EXPECT_EQ(requests[0].body, R"({"user_id":"kasir1","password":"Rahasia"})");

    const SharedPreferencesService session;
    EXPECT_EQ(session.getUserID(), "kasir1");
    EXPECT_EQ(session.getLevel(), "2");
    EXPECT_EQ(session.getToken(), "acc-1");
    EXPECT_EQ(session.getRefreshToken(), "ref-1");
    // The store holds something other than the typed text, yet verifyPassword() accepts it in
    // another letter case: "Rahasia" was typed and "RAHASIA" matches. The lock screen depends on
    // this, because its field turns input into upper case.
    EXPECT_NE(session.getPassword(), "Rahasia");
    EXPECT_TRUE(testsupport::runTask(session.verifyPassword("RAHASIA")));
    EXPECT_EQ(headerUser(), "kasir1");
    EXPECT_TRUE(waitFor([] { return !loading(); }));
}

// The Enter that logs in is spent on the login: the first page's list does not get it as well and
// open its first supplier.
TEST_F(PagesTest, TheEnterThatLogsInOpensNothingOnTheFirstPage)
{
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(201, loginAnswer));
    // The list needs a row, otherwise a stray Enter would have nothing to open and the test would
    // pass without proving anything.
    const nlohmann::ordered_json supplier = {{"_id", "s1"},
                                             {"kode_supplier", "SUP0001"},
                                             {"nama_supplier", "PT MAJU"},
                                             {"contact_person", "BUDI"},
                                             {"handphone", "0811"},
                                             {"alamat_1", "JL. MERDEKA 1"},
                                             {"alamat_2", "-"},
                                             {"kota", "BANDUNG"},
                                             {"telepon", "0811"},
                                             {"fax", "022"},
                                             {"email", "TOKO@MAJU.ID"}};
    server->on("GET", "/api/v1/suppliers",
               FakeServer::Reply::json(200, nlohmann::ordered_json::array({supplier})));
    typeLogin("kasir1", "Rahasia");

    ASSERT_TRUE(onRoutes({NavigatorService::homeRoute}));
    // The row exists only after the load has ended, and a leftover key event is handled only when
    // events run. Looking for a sheet before both would be too early.
    ASSERT_TRUE(waitFor([] { return !loading(); }));
    QApplication::processEvents();
    EXPECT_TRUE(SideSheet::openPages().isEmpty());
}

TEST_F(PagesTest, LoginPageChecksItsFieldsInOrderAndKeepsLowerCase)
{
    AuthScreen *login = page<AuthScreen>();
    ASSERT_TRUE(login);
    click(login->loginButton());
    EXPECT_TRUE(waitForToast("Username Tidak Boleh Kosong"));
    // Both fields are empty, yet there is one toast: checking stops at the first field that fails.
    EXPECT_EQ(toasts(), QStringList{"Username Tidak Boleh Kosong"});

    QTest::keyClicks(login->usernameField()->lineEdit(), "kasir1");
    EXPECT_EQ(login->usernameField()->text(), "kasir1");
    QTest::keyClick(login->usernameField()->lineEdit(), Qt::Key_Return); // Enter moves on
    EXPECT_EQ(focused(), login->passwordField()->lineEdit());
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Tab skips the eye button between the field and the login button.
    EXPECT_EQ(focused(), login->loginButton());
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_TRUE(waitForToast("Password Tidak Boleh Kosong"));
    // Both refusals came before anything was sent.
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(PagesTest, TheEyeShowsAndHidesThePassword)
{
    PasswordField *password = page<AuthScreen>()->passwordField();
    QTest::keyClicks(password->lineEdit(), "abc");
    EXPECT_EQ(password->text(), "abc");
    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Password);
    // Without this policy a click on the eye would take the focus away from the text being typed,
    // and Tab would stop there.
    EXPECT_EQ(password->iconButton()->focusPolicy(), Qt::NoFocus);
    click(password->iconButton());
    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Normal);
    click(password->iconButton());
    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Password);
}

TEST_F(PagesTest, WrongPasswordOnlyShowsTheToastAndNoServerStoresNothing)
{
    // A 401 on the login itself leaves the user on the login page; on a signed-in call, as in the
    // next test, it leads to the lock screen.
    server->on("POST", "/api/auth/login", FakeServer::Reply::json(401, {{"message", "Password Salah"}}));
    typeLogin("kasir1", "salah");
    EXPECT_TRUE(waitForToast("[ 401 ]   Password Salah"));
    EXPECT_EQ(toasts(), QStringList{"[ 401 ]   Password Salah"});
    EXPECT_EQ(routes(), QStringList{NavigatorService::loginRoute});
    // The typed password stays in the field, so the Enter further down can send the same login
    // again.
    EXPECT_EQ(page<AuthScreen>()->passwordField()->text(), "salah");
    expectNoSession();

    pointAtAClosedPort();
    QTest::keyClick(page<AuthScreen>()->passwordField()->lineEdit(), Qt::Key_Return);
    // No answer arrives, so there is no status code and the toast shows null in its place.
    EXPECT_TRUE(waitForToast("[ null ]   Error Accoured From Server"));
    EXPECT_EQ(routes(), QStringList{NavigatorService::loginRoute});
    EXPECT_FALSE(loading());
    expectNoSession();
}

TEST_F(PagesTest, StoredSessionOpensHomeAtOnceThenLockAndCaseInsensitiveUnlock)
{
    // Stored before the restart, since the running app has already settled on the login page.
    storeSession("old-token");
    restart();
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute, NavigatorService::homeRoute}));
    EXPECT_EQ(headerUser(), "KASIR1"); // the stored user, not a fixed name
    // Home opens from the stored data alone; apart from the supplier list the server is asked
    // nothing.
    EXPECT_EQ(otherRequests(), 0u);

    server->on("GET", "/api/v1/users", FakeServer::Reply::json(401, {{"message", "Unauthorized"}}));
    // The caller just gets an empty list. The move to the lock screen happens beside that result,
    // and it clears the routes below, so there is no way back to home without unlocking.
    EXPECT_TRUE(runTask(Providers::get<AuthProvider>().getDropdown()).empty());
    ASSERT_TRUE(onRoutes({NavigatorService::lockScreenRoute}));
    EXPECT_TRUE(waitForToast("[ 401 ]   Unauthorized"));

    server->on("POST", "/api/auth/token", FakeServer::Reply::json(201, {{"access_token", "new-token"}}));
    LockScreen *lock = page<LockScreen>();
    ASSERT_TRUE(waitFor([&] { return focused() == lock->passwordField()->lineEdit(); }));
    QTest::keyClicks(focused(), "RaHaSiA");
    EXPECT_EQ(lock->passwordField()->text(), "RAHASIA"); // the lock field turns text into upper case
    QTest::keyClick(focused(), Qt::Key_Return);

    ASSERT_TRUE(onRoutes({NavigatorService::homeRoute}));
    const auto refreshes = server->requestsTo("POST", "/api/auth/token");
    ASSERT_EQ(refreshes.size(), 1u);
    // The expired token still travels in the header, while the refresh token goes in the body. The
    // answer holds only a new access token, and the user shown in the header stays the same.
    EXPECT_EQ(refreshes[0].header("Authorization"), "Bearer old-token");
    EXPECT_EQ(refreshes[0].body, R"({"user_id":"KASIR1","refresh_token":"refresh-1"})");
    EXPECT_EQ(SharedPreferencesService().getToken(), "new-token");
    EXPECT_EQ(headerUser(), "KASIR1");
}

TEST_F(PagesTest, SheetWaitsHiddenUnderTheLockComesBackAfterMasukAndIsGoneAfterLogout)
{
    server->on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, nlohmann::json::array()));
    // This reply serves both calls of lockNow() below; each of them locks the app by running into
    // it.
    server->on("GET", "/api/v1/users", FakeServer::Reply::json(401, {{"message", "Unauthorized"}}));
    server->on("POST", "/api/auth/token", FakeServer::Reply::json(201, {{"access_token", "new-token"}}));
    storeSession();
    restart();
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute, NavigatorService::homeRoute}));
    ASSERT_TRUE(waitFor([] { return !loading(); }));
    auto *suppliers = qobject_cast<SupplierScreen *>(page<BaseScreen>()->currentPage());
    ASSERT_TRUE(suppliers);
    click(suppliers->addButton());
    ASSERT_TRUE(waitFor([] { return SideSheet::openPages().size() == 1; }));
    // A QPointer turns null when its widget is deleted. That lets the test tell a sheet that is
    // merely hidden from one that is gone.
    QPointer<AddSupplierWidget> sheet = qobject_cast<AddSupplierWidget *>(SideSheet::openPages().first());
    ASSERT_TRUE(sheet);
    QWidget *panel = sheet->parentWidget();
    // The sheet moves in from the side. Its right edge meeting the window's marks the end of the
    // movement; a button position taken earlier would point at the wrong place.
    ASSERT_TRUE(waitFor([&] { return panel->geometry().right() == window().rect().right(); })); // slid in
    ASSERT_TRUE(waitFor([&] { return sheet->isAncestorOf(focused()); }));
    QLineEdit *name = sheet->nameField()->lineEdit();
    name->setFocus();
    QTest::keyClicks(name, "pt maju");
    // Kept in window coordinates, because childAt() is asked about this same point three times:
    // before the lock, under it and after unlocking.
    const QPoint saveCentre = sheet->saveButton()->mapTo(&window(), sheet->saveButton()->rect().center());
    ASSERT_EQ(window().childAt(saveCentre), sheet->saveButton());

    // Locked: the sheet waits hidden; what lies under its "Simpan" is the lock screen.
    const auto lockNow = [] {
        // An EXPECT, as ASSERT cannot be used in a function that returns a value. The result goes
        // back to the test, which asserts it there and so stops.
        EXPECT_TRUE(runTask(Providers::get<AuthProvider>().getDropdown()).empty());
        return onRoutes({NavigatorService::lockScreenRoute});
    };
    ASSERT_TRUE(lockNow());
    // Still alive although the home page beneath it has been removed, and that is what can bring
    // the typed text back.
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(page<LockScreen>()->isAncestorOf(window().childAt(saveCentre)));
    ASSERT_TRUE(waitFor([&] { return focused() == page<LockScreen>()->passwordField()->lineEdit(); }));

    QTest::keyClicks(focused(), "rahasia");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(onRoutes({NavigatorService::homeRoute}));
    ASSERT_TRUE(waitFor([] { return !loading(); }));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    // Typed as "pt maju" before the lock: the field made it upper case, and the text outlived the
    // change of pages.
    EXPECT_EQ(sheet->nameField()->text(), "PT MAJU");
    EXPECT_EQ(window().childAt(saveCentre), sheet->saveButton());
    EXPECT_TRUE(waitFor([&] { return focused() == name; })) << "the typing goes on where it stopped";

    // A dialog of the home page goes with that page; "Logout" leaves no sheet for the next user.
    QPointer<ExitDialog> exit = ExitDialog::open(page<BaseScreen>());
    ASSERT_TRUE(lockNow());
    // Unlike the sheet, the dialog is deleted when the lock replaces its page.
    EXPECT_TRUE(waitFor([&] { return exit.isNull(); }));
    click(page<LockScreen>()->logoutButton());
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute}));
    EXPECT_TRUE(SideSheet::openPages().isEmpty());
    // The sheet has already left the list of open pages; the wait allows for a deletion that comes
    // a little later.
    EXPECT_TRUE(waitFor([&] { return sheet.isNull(); }));
    // The half-filled supplier was never sent, neither by the unlocking Enter nor by the logout.
    EXPECT_EQ(server->requestsTo("POST", "/api/v1/suppliers").size(), 0u);
}

TEST_F(PagesTest, LockScreenRefusesEmptyAndWrongPasswordsAndTokenlessAnswers)
{
    storeSession();
    // Opens the lock screen directly, without a 401, so a later request count of zero speaks for
    // the lock screen alone.
    navigator().pushNamedAndRemoveUntil(NavigatorService::lockScreenRoute);
    LockScreen *lock = page<LockScreen>();
    EXPECT_EQ(lock->passwordField()->width(), qRound(ScreenUtil::w(200)));

    click(lock->unlockButton());
    EXPECT_TRUE(waitForToast("Mohon Masukan Password"));

    QTest::keyClicks(lock->passwordField()->lineEdit(), "salah");
    // Sets the focus by hand so that Tab starts from a known field; the order is password, unlock,
    // logout.
    lock->passwordField()->lineEdit()->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), lock->unlockButton());
    QTest::keyClick(focused(), Qt::Key_Return);
    // The password is checked on a worker, under the overlay.
    EXPECT_TRUE(waitFor([] { return !loading(); }));
    // A wrong password is refused on this machine by checking it against the store; no token
    // request goes out.
    EXPECT_EQ(otherRequests(), 0u);
    EXPECT_EQ(lock->passwordField()->text(), "SALAH");
    EXPECT_EQ(routes(), QStringList{NavigatorService::lockScreenRoute});

    // A success status is not enough: without an access_token the unlock counts as failed.
    server->on("POST", "/api/auth/token", FakeServer::Reply::json(201, {{"message", "ok"}}));
    lock->passwordField()->setText("rahasia");
    click(lock->unlockButton());
    EXPECT_TRUE(waitForToast("Gagal Mengambil Data, Silahkan Logout Dan Login Kembali"));
    EXPECT_EQ(routes(), QStringList{NavigatorService::lockScreenRoute});
    // The token that storeSession() wrote is left as it was, so a failed refresh does not damage
    // the session.
    EXPECT_EQ(SharedPreferencesService().getToken(), "token-1");
}

TEST_F(PagesTest, LockScreenLogoutEmptiesTheStoreWithoutTheServerAndTheNextStartShowsLogin)
{
    storeSession();
    navigator().pushNamedAndRemoveUntil(NavigatorService::lockScreenRoute);
    LockScreen *lock = page<LockScreen>();
    lock->unlockButton()->setFocus();
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), lock->logoutButton());
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute}));
    // This logout only clears the local store, so it works with the server down. The one in the
    // exit dialog posts to the server first and stays put when that fails.
    expectNoSession();
    EXPECT_EQ(server->requestCount(), 0u);

    restart();
    // There is no change to wait for, so a fixed pause gives a wrongly opened home page time to
    // appear.
    QTest::qWait(50);
    EXPECT_EQ(routes(), QStringList{NavigatorService::loginRoute});
    EXPECT_TRUE(page<AuthScreen>());
}

TEST_F(PagesTest, ChoosingAReportHighlightsItAndShowsItsSlotAndExitBatalChangesNothing)
{
    storeSession();
    restart();
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute, NavigatorService::homeRoute}));
    BaseScreen *home = page<BaseScreen>();
    // Slot 0 is shown from the start without any row being highlighted; a highlight comes only
    // from a choice.
    EXPECT_EQ(home->shownIndex(), 0);
    for (MenuEntryRow *row : home->menu()->findChildren<MenuEntryRow *>())
        EXPECT_FALSE(row->isHighlighted()) << row->title().toStdString();

    MenuEntryRow *bestSeller = menuRow("Laporan Best Seller");
    // Submenu rows exist from the start and are just hidden until their parent row is clicked.
    EXPECT_FALSE(bestSeller->isVisible());
    click(menuRow("Laporan"));
    EXPECT_TRUE(bestSeller->isVisible());
    QPointer<QWidget> firstPage = home->currentPage();
    click(bestSeller);
    EXPECT_TRUE(bestSeller->isHighlighted());
    EXPECT_EQ(home->shownIndex(), 11);
    // Choosing an entry deletes the page shown before instead of keeping it in the background.
    EXPECT_TRUE(waitFor([&] { return firstPage.isNull(); }));
    QPointer<QWidget> reportPage = home->currentPage();

    click(bestSeller); // the shown entry again: nothing changes
    // The same pointer proves that the page was not rebuilt, so whatever had been entered on it
    // would remain.
    EXPECT_EQ(home->currentPage(), reportPage.data());

    click(menuRow("Keluar Program"));
    ExitDialog *dialog = window().findChild<ExitDialog *>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->findChild<QLabel *>("dialogText")->text() == "Anda yakin keluar dari program ini ?");
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5)); // beside the card: stays open
    EXPECT_TRUE(dialog->isVisible());
    click(dialog->cancelButton());
    EXPECT_TRUE(waitFor([&] { return !window().findChild<ExitDialog *>(); }));
    EXPECT_EQ(home->currentPage(), reportPage.data());
    EXPECT_EQ(home->shownIndex(), 11);
    EXPECT_TRUE(bestSeller->isHighlighted());
    // This row opens a dialog and has no slot of its own, so the highlight stays with the page
    // that is still shown.
    EXPECT_FALSE(menuRow("Keluar Program")->isHighlighted());
    EXPECT_EQ(otherRequests(), 0u);
}

TEST_F(PagesTest, MenuRowsNeverTakeTheFocusFromThePage)
{
    storeSession();
    restart();
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute, NavigatorService::homeRoute}));
    ASSERT_TRUE(waitFor([] { return !loading(); })); // the supplier page's first load
    BaseScreen *home = page<BaseScreen>();
    // Made a child of the current page, so it is deleted together with that page when "Transaksi"
    // opens another.
    auto *field = new QLineEdit(home->currentPage());
    field->show();
    field->setFocus();
    ASSERT_EQ(focused(), field);
    // "Master" only unfolds its submenu and the page stays, so the focus has to stay too.
    click(menuRow("Master"));
    EXPECT_EQ(focused(), field);
    // The page a row opens may take the focus (the transaction page readies its kind keys); the row
    // itself never does.
    click(menuRow("Transaksi"));
    ASSERT_TRUE(waitFor([] { return !loading() && focused(); }));
    EXPECT_TRUE(home->currentPage()->isAncestorOf(focused())) << focused()->metaObject()->className();
    // Searches all levels below the menu, since a focusable widget nested inside a row would take
    // the focus just as well.
    for (QWidget *widget : home->menu()->findChildren<QWidget *>())
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus) << widget->objectName().toStdString();
}

TEST_F(PagesTest, HeaderShowsTheTimeOfTheLastRebuildOnTheTwelveHourClock)
{
    // Set before the restart, because the header text is made while the home page is being built.
    // 14:05:09 becomes 14 - 12 = 2, shown as 02.
    Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2023, 7, 3), QTime(14, 5, 9))));
    storeSession();
    restart();
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute, NavigatorService::homeRoute}));
    auto *sync = page<BaseScreen>()->findChild<QLabel *>("headerSync");
    EXPECT_EQ(sync->text(), "Last synch data 02:05:09");
    // Changing the clock does not touch the label; the click rebuilds the page and with it the
    // time. Hour 0 is written as 12.
    Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2023, 7, 3), QTime(0, 30, 0))));
    click(menuRow("Transaksi"));
    EXPECT_EQ(sync->text(), "Last synch data 12:30:00");
    // The clock survives a restart of the app, as seen above, so the 2023 one is replaced here by
    // one standing at the present moment.
    Platform::setClock(std::make_unique<FixedClock>(QDateTime::currentDateTime()));
}

TEST_F(PagesTest, ExitYakinLogsOutOrStaysOpenWhenTheLogoutFails)
{
    storeSession();
    restart();
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute, NavigatorService::homeRoute}));

    server->on("POST", "/api/auth/logout", FakeServer::Reply::json(500, {{"message", "down"}}));
    click(menuRow("Keluar Program"));
    ExitDialog *dialog = window().findChild<ExitDialog *>();
    ASSERT_TRUE(dialog);
    click(dialog->confirmButton());
    ASSERT_TRUE(waitFor([&] { return server->requestsTo("POST", "/api/auth/logout").size() == 1; }));
    // The recorded request shows only that the call was sent; the usable button shows that the
    // dialog has dealt with the failure and can be tried again.
    EXPECT_TRUE(waitFor([&] { return dialog->confirmButton()->isEnabled(); }));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(routes(), (QStringList{NavigatorService::loginRoute, NavigatorService::homeRoute}));
    // The session is cleared only after the server has accepted the logout; on a 500 it stays and
    // no toast is shown.
    EXPECT_EQ(SharedPreferencesService().getUserID(), "KASIR1");
    EXPECT_TRUE(toasts().isEmpty());

    // Takes the place of the 500 reply, so the second press on the same dialog succeeds.
    server->on("POST", "/api/auth/logout", FakeServer::Reply::json(201, nlohmann::json::object()));
    click(dialog->confirmButton());
    ASSERT_TRUE(onRoutes({NavigatorService::loginRoute}));
    EXPECT_TRUE(waitFor([&] { return !window().findChild<ExitDialog *>(); }));
    // back() picks the second of the two logout requests, which still carries the refresh token
    // because the first attempt left the store alone.
    EXPECT_EQ(server->requestsTo("POST", "/api/auth/logout").back().body,
              R"({"user_id":"KASIR1","refresh_token":"refresh-1"})");
    expectNoSession();
    EXPECT_TRUE(page<AuthScreen>());
}

} // namespace
