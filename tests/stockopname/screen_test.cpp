/*
 * Runs the stock count page against a fake server, from the status check on opening, through the
 * menu and counting, to sending the lines and closing the count. The tests scan and click through
 * the widgets, then compare the screen, the lines held by StockOpnameProvider and the requests the
 * server received. That provider outlives the page, so several tests destroy the page or the whole
 * app and look at what remains. Lookups and requests run asynchronously, so results that depend on
 * the server are waited for before they are checked.
 */
#include "stock_opname_samples.h"
#include "support/app_fixture.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/transaksi/continue_opname_dialog.h"
#include "pages/transaksi/menu_selector.h"
#include "pages/transaksi/start_opname_widget.h"
#include "pages/transaksi/stock_opname_lines_dialog.h"
#include "pages/transaksi/stock_opname_screen.h"
#include "platform/app_paths.h"
#include "provider/providers.h"
#include "provider/stock_opname_provider.h"
#include "widgets/confirmation_dialog.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using samples::Json;

namespace
{

using samples::finishPath;
using samples::itemPath;
using samples::sendPath;
using samples::statusPath;

class StockOpnameScreenTest : public AppFixture
{
protected:
    void SetUp() override
    {
        // Counted lines survive a restart of the app, so the stored data must be gone before the
        // app is set up; otherwise one test could start with the lines of another.
        QDir(AppPaths::dataFolder()).removeRecursively();
        AppFixture::SetUp();
        storeSession();
        // An empty body with status 200 means that no count is running. Tests that need a running
        // count replace this reply before they open the page.
        server->on("GET", statusPath, FakeServer::Reply::text(200, ""));
        server->on("GET", itemPath, FakeServer::Reply::json(200, samples::item("899", 7)));
        server->on("POST", sendPath, FakeServer::Reply::text(201, ""));
        server->on("POST", finishPath, FakeServer::Reply::json(201, {{"message", "ok"}}));
    }
    void TearDown() override
    {
        // The page goes before the app whose providers it uses, the same order as in the restart
        // test.
        page.reset();
        AppFixture::TearDown();
    }

    StockOpnameScreen &open()
    {
        page = std::make_unique<StockOpnameScreen>();
        page->resize(1200, 700);
        page->show();
        // Waits only until the overlay is off. The dialog for a running count may appear later, so
        // callers that need it wait for it themselves.
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        return *page;
    }
    // Opens the page on a running count and continues it.
    StartOpnameWidget &continueRunning(const std::string &number = "SO-1", Json lines = Json::array())
    {
        // The page asks for the status when it opens, so this reply has to be set first. The lines
        // are moved because the parameter is not used again.
        server->on("GET", statusPath, FakeServer::Reply::json(200, samples::count(number, std::move(lines))));
        open();
        ContinueOpnameDialog *dialog = nullptr;
        EXPECT_TRUE(
            waitFor([&] { return (dialog = window().findChild<ContinueOpnameDialog *>()) != nullptr; }));
        dialog->confirmButton()->click();
        EXPECT_TRUE(waitFor([this] { return page->showsCounting(); }));
        // The reference points into the page, so it must not be used after page.reset().
        return *page->counting();
    }

    // The question "Simpan" asks, once on screen.
    ConfirmationDialog *finishQuestion() const
    {
        ConfirmationDialog *shown = nullptr;
        waitFor([&] {
            // A question answered earlier may still be a child of the window, so only a visible
            // dialog is taken. The result is null when none appears in time, which callers have to
            // check.
            for (ConfirmationDialog *dialog :
                 window().findChildren<ConfirmationDialog *>("finishOpnameDialog"))
                if (dialog->isVisible()) shown = dialog;
            return shown != nullptr;
        });
        return shown;
    }
    // "Simpan", confirmed.
    void finish(StartOpnameWidget &view) const
    {
        view.simpan()->click();
        ConfirmationDialog *question = finishQuestion();
        // A fatal failure inside a helper leaves only the helper, not the test. The test then goes
        // on and fails at its next wait.
        ASSERT_TRUE(question);
        question->confirmButton()->click();
    }

    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
    static StockOpnameProvider &counts() { return Providers::get<StockOpnameProvider>(); }
    static void scan(StartOpnameWidget &view, const QString &barcode)
    {
        // The keys go straight to the field whether or not it has the focus. They are added to
        // text already there unless that text is selected; Return then submits the barcode.
        QTest::keyClicks(view.scanBarcode()->lineEdit(), barcode);
        QTest::keyClick(view.scanBarcode()->lineEdit(), Qt::Key_Return);
    }
    // Adds up quantities instead of counting lines, because repeated scans of one barcode end up
    // in a single line: three scans give 3 units but 1 line.
    static qint64 countedUnits()
    {
        qint64 units = 0;
        for (const DetailBarang &line : counts().countedLines())
            units += line.quantity;
        return units;
    }

    std::unique_ptr<StockOpnameScreen> page;
};

TEST_F(StockOpnameScreenTest, NoCountRunningOpensTheMenuWithTheCardsReady)
{
    StockOpnameScreen &screen = open();
    EXPECT_TRUE(waitForToast("Stock Opname Masih Kosong, Bisa Digunakan"));
    EXPECT_FALSE(screen.showsCounting());
    EXPECT_FALSE(screen.menu()->runningBar()->isVisible());
    EXPECT_TRUE(screen.menu()->tokoCard()->isEnabled());
    EXPECT_FALSE(window().findChild<ContinueOpnameDialog *>());
}

TEST_F(StockOpnameScreenTest, AnUnreadableStatusKeepsTheCardsClosed)
{
    // The status code says success but the body is no count. Whether one is running stays unknown,
    // so both cards must remain closed instead of treating the answer like an empty one.
    server->on("GET", statusPath, FakeServer::Reply::text(200, "<html>gateway</html>"));
    StockOpnameScreen &screen = open();
    // Only the appearance of some message is awaited; its wording is left open, except that it
    // must not be the one for a free stock count.
    EXPECT_TRUE(waitFor([] { return !toasts().isEmpty(); }));
    EXPECT_FALSE(toasts().contains("Stock Opname Masih Kosong, Bisa Digunakan"));
    EXPECT_FALSE(screen.menu()->tokoCard()->isEnabled());
    EXPECT_FALSE(screen.menu()->returnCard()->isEnabled());
}

TEST_F(StockOpnameScreenTest, ARunningCountIsOfferedByDialogAndByTheRedBar)
{
    server->on("GET", statusPath,
               FakeServer::Reply::json(200, samples::count("SO-9", Json::array(), "RETURN")));
    StockOpnameScreen &screen = open();
    ContinueOpnameDialog *dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = window().findChild<ContinueOpnameDialog *>()) != nullptr; }));
    EXPECT_EQ(dialog->windowTitle(), "Stock Opname Sedang berjalan");
    // Declining the offer leaves the count running, so the menu has to keep a second way into it.
    dialog->cancelButton()->click();
    EXPECT_FALSE(screen.showsCounting());
    EXPECT_TRUE(screen.menu()->runningBar()->isVisible());
    EXPECT_EQ(screen.menu()->runningBar()->text(), "Ada Stock Opname Yang Sedang Berjalan..");

    screen.menu()->runningBar()->click();
    // The bar opens the count at once, without a second dialog, so there is nothing to wait for
    // here.
    ASSERT_TRUE(screen.showsCounting());
    const QStringList chips = screen.counting()->chipTexts();
    EXPECT_EQ(chips[0], "No SO : SO-9");
    EXPECT_EQ(chips[1], "Lokasi : RETURN");
    EXPECT_TRUE(chips[2].startsWith("Tanggal : "));
    EXPECT_TRUE(chips[3].startsWith("Jam : "));

    // Back on the menu the count is still offered.
    screen.counting()->backButton()->click();
    EXPECT_FALSE(screen.showsCounting());
    EXPECT_TRUE(screen.menu()->runningBar()->isVisible());
    screen.menu()->runningBar()->click();
    EXPECT_EQ(screen.counting()->chipTexts()[0], "No SO : SO-9");
}

TEST_F(StockOpnameScreenTest, AutomaticScansOfOneBarcodeMakeOneLine)
{
    StartOpnameWidget &view = continueRunning();
    view.autotamic()->click();
    EXPECT_FALSE(view.quantity()->isVisible());
    // The scans follow each other without waiting for the lookups, so answers may come in while
    // later barcodes are being typed.
    for (int i = 0; i < 3; ++i)
        scan(view, "899");
    ASSERT_TRUE(waitFor([] { return countedUnits() == 3; }));
    ASSERT_EQ(counts().countedLines().size(), 1u);
    // The sample item has 7 in stock, so three units counted give a difference of 3 - 7 = -4.
    EXPECT_EQ(counts().countedLines()[0].selisih, 3 - 7);
    EXPECT_EQ(counts().countedLines()[0].noStockOpname, "SO-1");
    // The button shows the number of lines, not units, hence 1 after three scans.
    EXPECT_EQ(view.barangMasuk()->text(), "Barang Masuk : 1");
    EXPECT_TRUE(view.namaBarang()->text().isEmpty());
    EXPECT_TRUE(view.scanBarcode()->text().isEmpty());

    view.barangMasuk()->click();
    auto *dialog = window().findChild<StockOpnameLinesDialog *>();
    ASSERT_TRUE(dialog);
    const QAbstractItemModel *lines = dialog->lines()->model();
    ASSERT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->index(0, 0).data().toString(), "KOPI BUBUK\n899");
    EXPECT_EQ(lines->index(0, 1).data().toString(), "3");
}

TEST_F(StockOpnameScreenTest, ABurstOfTwentyScansCountsTwenty)
{
    // An answer takes 40 ms while a scan comes about every 20 ms, so lookups pile up. No scan may
    // be dropped or merged with one still waiting: twenty scans must give twenty requests and
    // twenty units.
    server->on("GET", itemPath,
               FakeServer::Reply{.status = 200, .body = samples::item("899", 7).dump(), .delayMs = 40});
    StartOpnameWidget &view = continueRunning();
    view.autotamic()->click();
    for (int i = 0; i < 20; ++i) {
        scan(view, "899");
        QTest::qWait(20);
    }
    // Even one after another the lookups need only about 20 x 40 = 800 ms of server delay, so the
    // limit of ten seconds leaves ample room for slow machines.
    EXPECT_TRUE(waitFor([] { return countedUnits() == 20; }, 10000)) << countedUnits();
    EXPECT_EQ(server->requestsTo("GET", itemPath).size(), 20u);
    EXPECT_FALSE(loading());
}

TEST_F(StockOpnameScreenTest, ManualModeCountsTheTypedQuantityAndRefusesABarcode)
{
    StartOpnameWidget &view = continueRunning();
    scan(view, "899");
    // In manual mode a scan only loads the item. Nothing is counted until a quantity is entered,
    // which is why the focus moves to that field.
    ASSERT_TRUE(waitFor([&] { return view.namaBarang()->text() == "KOPI BUBUK"; }));
    EXPECT_EQ(view.harga()->text(), "9000");
    EXPECT_EQ(view.stock()->text(), "7");
    EXPECT_EQ(view.stockTerakhirSo()->text(), "4");
    EXPECT_EQ(QApplication::focusWidget(), view.quantity()->lineEdit());
    // Switching "Autotamic" on and off keeps the item.
    view.autotamic()->click();
    EXPECT_FALSE(view.quantity()->isVisible());
    view.autotamic()->click();
    EXPECT_TRUE(view.quantity()->isVisible());
    EXPECT_EQ(view.namaBarang()->text(), "KOPI BUBUK");

    // The next scan typed into "Quantity" is refused and nothing is lost.
    QTest::keyClicks(view.quantity()->lineEdit(), "8991234567890");
    QTest::keyClick(view.quantity()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Lebih Dari 99,999"));
    EXPECT_TRUE(counts().countedLines().empty());
    EXPECT_EQ(view.namaBarang()->text(), "KOPI BUBUK");
    EXPECT_TRUE(view.quantity()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), view.scanBarcode()->lineEdit());

    // No new scan is made here: the item loaded before the refusal is the one counted, with a
    // difference of 5 - 7 = -2.
    view.quantity()->setText("5");
    QTest::keyClick(view.quantity()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(counts().countedLines().size(), 1u);
    EXPECT_EQ(counts().countedLines()[0].quantity, 5);
    EXPECT_EQ(counts().countedLines()[0].selisih, -2);
    EXPECT_TRUE(view.namaBarang()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), view.scanBarcode()->lineEdit());
}

TEST_F(StockOpnameScreenTest, AFailedLookupLeavesNoItemToCountUnderItsName)
{
    StartOpnameWidget &view = continueRunning();
    scan(view, "899");
    ASSERT_TRUE(waitFor([&] { return view.namaBarang()->text() == "KOPI BUBUK"; }));
    // Set after the first lookup has succeeded, so the failure meets a page that already shows an
    // item.
    server->on("GET", itemPath, FakeServer::Reply::json(404, {{"message", "tidak ditemukan"}}));
    // Back in "Scan Barcode" its text is selected, so the next scan replaces it.
    view.scanBarcode()->lineEdit()->setFocus();
    // Lets the focus change be handled before typing, because the selected text is what makes the
    // new barcode replace the old one.
    QApplication::processEvents();
    scan(view, "000");
    ASSERT_TRUE(waitForToast("[ 404 ]   tidak ditemukan"));
    EXPECT_TRUE(view.namaBarang()->text().isEmpty());
    EXPECT_TRUE(view.harga()->text().isEmpty());
    EXPECT_EQ(view.scanBarcode()->text(), "000");
    EXPECT_EQ(view.scanBarcode()->lineEdit()->selectedText(), "000");
    // If the earlier item were still held, these 2 units would be counted as KOPI BUBUK although
    // the last scan was a different barcode. With no item loaded, Return must add nothing.
    view.quantity()->setText("2");
    QTest::keyClick(view.quantity()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(counts().countedLines().empty());
}

TEST_F(StockOpnameScreenTest, AFailedCloseThenSimpanAgainDeliversTheLinesOnce)
{
    StartOpnameWidget &view = continueRunning();
    view.autotamic()->click();
    scan(view, "899");
    ASSERT_TRUE(waitFor([] { return countedUnits() == 1; }));
    // A queued reply is used once, before the standing one. The first close therefore fails with
    // 500 and the second gets the normal 201 from SetUp.
    server->enqueue("POST", finishPath, FakeServer::Reply::json(500, {{"message", "gagal"}}));
    finish(view);
    ASSERT_TRUE(waitForToast("[ 500 ]   gagal"));
    EXPECT_TRUE(page->showsCounting());
    EXPECT_FALSE(loading());

    finish(view);
    ASSERT_TRUE(waitFor([&] { return !page->showsCounting(); }));
    // Finishing takes two requests: the lines first, then the close. The first attempt delivered
    // the lines and failed only at the close, so the second must repeat the close alone: one
    // delivery, two closes.
    EXPECT_EQ(server->requestsTo("POST", sendPath).size(), 1u);
    EXPECT_EQ(server->requestsTo("POST", finishPath).size(), 2u);
    EXPECT_FALSE(page->menu()->runningBar()->isVisible());
}

TEST_F(StockOpnameScreenTest, LinesCountedBeforeARestartAreBackAfterLanjutkan)
{
    {
        // The inner block ends the life of this reference before the page it points into is
        // destroyed.
        StartOpnameWidget &view = continueRunning("SO-4");
        view.autotamic()->click();
        scan(view, "899");
        scan(view, "899");
        ASSERT_TRUE(waitFor([] { return countedUnits() == 2; }));
    }
    // The program ends and starts again: every state holder is made anew.
    page.reset();
    app.reset();
    app = std::make_unique<MyApp>(*qApp);
    app->window().show();
    // The server reports SO-4 with no lines, so the line shown next can only come from what the
    // app stored itself. The number has to be the same as before the restart.
    StartOpnameWidget &view = continueRunning("SO-4");
    EXPECT_EQ(view.barangMasuk()->text(), "Barang Masuk : 1");
    finish(view);
    ASSERT_TRUE(waitFor([&] { return !page->showsCounting(); }));
    const auto sent = server->requestsTo("POST", sendPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json()["detail_barang"][0]["quantity"], 2);
    EXPECT_EQ(sent[0].json()["detail_barang"][0]["no_stock_opname"], "SO-4");
}

TEST_F(StockOpnameScreenTest, AStartCardStartsACountWithTheNumberReceived)
{
    // The same path serves two purposes: GET asks for a new count number, which comes as plain
    // text, and POST delivers the lines.
    server->on("GET", sendPath, FakeServer::Reply::text(200, "SO-NEW"));
    StockOpnameScreen &screen = open();
    screen.menu()->returnCard()->click();
    ASSERT_TRUE(waitFor([&] { return screen.showsCounting(); }));
    const auto asked = server->requestsTo("GET", sendPath);
    ASSERT_EQ(asked.size(), 1u);
    // The query ends with the time of the start, which differs from run to run, so only its
    // beginning is compared.
    EXPECT_TRUE(QString::fromStdString(asked[0].query).startsWith("location=RETURN&jam="));
    EXPECT_EQ(screen.counting()->chipTexts().mid(0, 2), (QStringList{"No SO : SO-NEW", "Lokasi : RETURN"}));
    EXPECT_EQ(counts().currentCount()->noStockOpname, "SO-NEW");
    EXPECT_EQ(screen.counting()->barangMasuk()->text(), "Barang Masuk : 0");

    // Finishing at once, with no line, closes the count and brings the menu back.
    finish(*screen.counting());
    ASSERT_TRUE(waitFor([&] { return !screen.showsCounting(); }));
    // An empty count is still delivered, with an empty array, before the close is requested.
    EXPECT_EQ(server->requestsTo("POST", sendPath)[0].json()["detail_barang"], Json::array());
    EXPECT_EQ(server->requestsTo("POST", finishPath)[0].query, "no_stock_opname=SO-NEW");

    // A start refused because another PC started a count meanwhile offers that count.
    server->on("GET", sendPath, FakeServer::Reply::json(400, {{"message", "Sedang Berlangsung"}}));
    // The refusal alone does not say which count is running. The status reply now names SO-9, and
    // that is the number the dialog must lead to, not SO-NEW from before.
    server->on("GET", statusPath, FakeServer::Reply::json(200, samples::count("SO-9")));
    EXPECT_TRUE(screen.menu()->tokoCard()->isEnabled());
    screen.menu()->tokoCard()->click();
    ContinueOpnameDialog *offer = nullptr;
    ASSERT_TRUE(waitFor([&] { return (offer = window().findChild<ContinueOpnameDialog *>()) != nullptr; }));
    EXPECT_FALSE(screen.showsCounting());
    EXPECT_TRUE(screen.menu()->runningBar()->isVisible());
    EXPECT_FALSE(screen.menu()->tokoCard()->isEnabled());
    EXPECT_FALSE(screen.menu()->returnCard()->isEnabled());
    offer->confirmButton()->click();
    ASSERT_TRUE(waitFor([&] { return screen.showsCounting(); }));
    EXPECT_EQ(screen.counting()->chipTexts()[0], "No SO : SO-9");
}

TEST_F(StockOpnameScreenTest, KembaliAfterStartingKeepsTheCountOfferedAndItsLines)
{
    server->on("GET", sendPath, FakeServer::Reply::text(200, "SO-NEW"));
    StockOpnameScreen &screen = open();
    screen.menu()->tokoCard()->click();
    ASSERT_TRUE(waitFor([&] { return screen.showsCounting(); }));
    // This reference is used again after going back to the menu and returning, so the page has to
    // keep the same counting view alive instead of building a new one.
    StartOpnameWidget &view = *screen.counting();
    view.autotamic()->click();
    scan(view, "899");
    ASSERT_TRUE(waitFor([] { return countedUnits() == 1; }));

    // The count goes on running on the server: the menu offers it, and no second one can start.
    view.backButton()->click();
    EXPECT_FALSE(screen.showsCounting());
    EXPECT_TRUE(screen.menu()->runningBar()->isVisible());
    EXPECT_FALSE(screen.menu()->tokoCard()->isEnabled());
    EXPECT_FALSE(screen.menu()->returnCard()->isEnabled());

    screen.menu()->runningBar()->click();
    ASSERT_TRUE(screen.showsCounting());
    EXPECT_EQ(view.chipTexts().mid(0, 2), (QStringList{"No SO : SO-NEW", "Lokasi : TOKO"}));
    EXPECT_EQ(view.barangMasuk()->text(), "Barang Masuk : 1");
    scan(view, "899");
    ASSERT_TRUE(waitFor([] { return countedUnits() == 2; }));
    // Continuing must not ask for another number: one request in all, made when the card was
    // clicked. The second scan is added to the line of the same count.
    EXPECT_EQ(server->requestsTo("GET", sendPath).size(), 1u);
    EXPECT_EQ(counts().countedLines()[0].noStockOpname, "SO-NEW");
}

// A user's keys, typed into whatever has the focus; a scanner's burst ends with Enter.
void type(const QString &text)
{
    // The focused widget is looked up at each call and is null when nothing has the focus, so
    // callers wait for the expected widget first.
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
// Focus changes may arrive later through the event loop, so this polls for up to five seconds and
// returns the result, which lets the caller stop the test.
bool focusIn(const QWidget *widget)
{
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 5000);
}

TEST_F(StockOpnameScreenTest, ACountIsStartedCorrectedAndFinishedByKeyboardInTheMainWindow)
{
    server->on("GET", sendPath, FakeServer::Reply::text(200, "SO-KEY"));
    // The page is opened through the main window here, not by open(), so the fixture's own page
    // stays empty and the screen belongs to the home page.
    NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::homeRoute);
    window().activateWindow();
    // Qt gives keyboard focus only to widgets in the active window, so the steps below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    auto *home = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
    ASSERT_TRUE(home);
    ASSERT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr && !loading(); }));

    // Ctrl+0 opens the page; once the server said no count runs, the first card has the focus.
    press(Qt::Key_0, Qt::ControlModifier);
    StockOpnameScreen *screen = nullptr;
    ASSERT_TRUE(waitFor([&] { return (screen = qobject_cast<StockOpnameScreen *>(home->currentPage())); }));
    ASSERT_TRUE(focusIn(screen->menu()->tokoCard()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return screen->showsCounting(); }));
    StartOpnameWidget &view = *screen->counting();
    EXPECT_EQ(view.chipTexts().mid(0, 2), (QStringList{"No SO : SO-KEY", "Lokasi : TOKO"}));

    // A scan, then the quantity.
    ASSERT_TRUE(focusIn(view.scanBarcode()->lineEdit()));
    type("899");
    press(Qt::Key_Return);
    ASSERT_TRUE(focusIn(view.quantity()->lineEdit()));
    type("12");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return countedUnits() == 12; }));
    ASSERT_TRUE(focusIn(view.scanBarcode()->lineEdit()));

    // Ctrl+B lists the lines; Enter corrects the chosen one, downwards.
    press(Qt::Key_B, Qt::ControlModifier);
    StockOpnameLinesDialog *lines = nullptr;
    ASSERT_TRUE(waitFor([&] { return (lines = window().findChild<StockOpnameLinesDialog *>()) != nullptr; }));
    ASSERT_TRUE(focusIn(lines->lines()));
    press(Qt::Key_Return);
    ASSERT_TRUE(focusIn(lines->correction()->lineEdit()));
    // The old quantity has to be selected before typing. Otherwise the 4 would be added to the 12
    // instead of replacing it.
    ASSERT_TRUE(waitFor([&] { return lines->correction()->lineEdit()->selectedText() == "12"; }));
    type("4");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return countedUnits() == 4; }));
    EXPECT_EQ(counts().countedLines()[0].selisih, 4 - 7);
    // The correction has to reach both the counted lines and the open list: 4 replaces 12, and the
    // difference becomes 4 - 7 = -3.
    EXPECT_EQ(lines->lines()->model()->index(0, 1).data().toString(), "4");
    ASSERT_TRUE(focusIn(lines->lines()));
    press(Qt::Key_Escape);
    ASSERT_TRUE(focusIn(view.scanBarcode()->lineEdit()));

    // Ctrl+S asks first, with the summary; Escape goes back to counting and sends nothing.
    press(Qt::Key_S, Qt::ControlModifier);
    ConfirmationDialog *question = finishQuestion();
    ASSERT_TRUE(question);
    // The summary must follow the correction: one line, 4 units and a total difference of -3, not
    // the figures for the 12 entered first.
    EXPECT_TRUE(question->findChild<QLabel *>("dialogText")
                    ->text()
                    .startsWith("Jumlah Baris : 1\nJumlah Barang : 4\nTotal Selisih : -3\n"));
    press(Qt::Key_Escape);
    ASSERT_TRUE(focusIn(view.scanBarcode()->lineEdit()));
    EXPECT_TRUE(screen->showsCounting());
    EXPECT_TRUE(server->requestsTo("POST", sendPath).empty());

    // Enter confirms: the corrected line is sent and the count closed.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(finishQuestion());
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !screen->showsCounting(); }));
    const auto sent = server->requestsTo("POST", sendPath);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].json()["detail_barang"].size(), 1u);
    EXPECT_EQ(sent[0].json()["detail_barang"][0]["quantity"], 4);
    EXPECT_EQ(sent[0].json()["detail_barang"][0]["selisih"], -3);
    EXPECT_EQ(server->requestsTo("POST", finishPath)[0].query, "no_stock_opname=SO-KEY");
    EXPECT_TRUE(focusIn(screen->menu()->tokoCard()));
}

TEST_F(StockOpnameScreenTest, ClosedWhileALookupHangs)
{
    StartOpnameWidget &view = continueRunning();
    server->on("GET", itemPath,
               FakeServer::Reply{.status = 200, .body = samples::item("899", 7).dump(), .hang = true});
    view.autotamic()->click();
    scan(view, "899");
    // The lookup must be under way before the page is destroyed, so that its answer arrives with
    // no page left to receive it.
    ASSERT_TRUE(waitFor([&] { return !server->requestsTo("GET", itemPath).empty(); }));
    page.reset();
    server->releaseHanging();
    // The test expects that nothing happens, so there is no condition to wait for; the fixed pause
    // gives the late answer time to arrive.
    QTest::qWait(200);
    EXPECT_TRUE(counts().countedLines().empty());
    EXPECT_FALSE(loading());
}

TEST_F(StockOpnameScreenTest, ClosedWhileTheFinishHangs)
{
    StartOpnameWidget &view = continueRunning();
    view.autotamic()->click();
    scan(view, "899");
    ASSERT_TRUE(waitFor([] { return countedUnits() == 1; }));
    // Set only after the scan, and only for the close. The lines are still delivered normally, and
    // the page is destroyed while the close waits for its answer.
    server->on("POST", finishPath, FakeServer::Reply{.status = 201, .body = "{}", .hang = true});
    finish(view);
    ASSERT_TRUE(waitFor([&] { return !server->requestsTo("POST", finishPath).empty(); }));
    page.reset();
    server->releaseHanging();
    // The count is closed all the same, and nothing is left on screen.
    EXPECT_TRUE(waitFor([] { return counts().requestState() == RequestState::loaded; }));
    EXPECT_FALSE(counts().currentCount());
    EXPECT_FALSE(loading());
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
