/*
 * Runs the unit list page and its add and edit sheet against a fake server, and checks what the
 * user sees as well as what is sent. Some tests create the page alone, others reach it through the
 * main window, where menu, shortcuts and keyboard focus take part. Registering a route again
 * replaces its answer, so each test sets the next reply before the action that requests it.
 * Replies arrive through the event loop, which is why results are awaited and not read at once.
 * The loading flag, server and navigator are shared by the steps of a test.
 */
#include "master_page_fixture.h"
#include "qt_printers.h"
#include "support/run_task.h"

#include "app/main_window.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/master/add_satuan_screen.h"
#include "pages/master/satuan_screen.h"
#include "pages/menu_entry_row.h"
#include "pages/page_slots.h"
#include "pages/sidebar_menu.h"
#include "platform/screen_util.h"
#include "provider/providers.h"
#include "provider/sidebar_provider.h"
#include "provider/unit_provider.h"
#include "widgets/custom_button.h"
#include "widgets/delete_button.h"
#include "widgets/empty_state_widget.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"
#include "widgets/side_sheet_overlay.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Json = nlohmann::ordered_json;

namespace
{

// A braced list of pairs that begin with strings becomes a JSON object, here in the shape the unit
// list is answered with.
Json unitJson(const char *id, const char *code, const char *name)
{
    return {{"_id", id}, {"kode_satuan", code}, {"nama_satuan", name}};
}

class UnitPagesTest : public MasterPageFixture
{
protected:
    void SetUp() override
    {
        MasterPageFixture::SetUp();
        // Set before a page exists, so the first load is answered with these two units unless a
        // test registers another reply.
        server->on("GET", "/api/v1/unit",
                   FakeServer::Reply::json(200, Json::array({unitJson("u1", "KG", "KILOGRAM"),
                                                             unitJson("u2", "PCS", "PIECES")})));
    }

    // Suits only the default list, because it waits for exactly two rows. Tests that need another
    // first answer call showPage() directly. The fixture owns the page, so the reference ends with
    // it.
    SatuanScreen &showUnits()
    {
        SatuanScreen &screen = showPage<SatuanScreen>();
        EXPECT_TRUE(waitFor([&] { return screen.table()->model()->rowCount() == 2; }));
        return screen;
    }

    // Gives code and name joined by a space, such as "KG KILOGRAM", for the rows left after
    // filtering. The unit table has no running number, so these are columns 0 and 1.
    static QStringList rows(const SatuanScreen &screen)
    {
        QStringList texts;
        const QAbstractItemModel &model = *screen.table()->model();
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, 0).data().toString() + " " + model.index(row, 1).data().toString();
        return texts;
    }

    // The main window, active, showing its home route.
    BaseScreen *activeHome()
    {
        NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::homeRoute);
        // Qt gives keyboard focus only within an active window, and the callers test focus and
        // shortcuts.
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        // Null when the current page is of another type, so callers assert on the result.
        return qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
    }

    // Sends a plain click before the double-click, as a real mouse does. The row must be in the
    // visible part of the table, because the events are aimed at its position in the viewport.
    void activateRow(SatuanScreen &screen, int row)
    {
        RecordTableView *table = screen.table();
        const QPoint centre = table->visualRect(table->model()->index(row, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    }
};

TEST_F(UnitPagesTest, TheListPageShowsTheUnitsAndTheirHeadings)
{
    SatuanScreen &screen = showUnits();
    EXPECT_EQ(screen.titleLabel()->text(), "Data Satuan Barang");
    // Plain text keeps the label from interpreting its title as markup.
    EXPECT_EQ(screen.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(screen.addButton()->text(), "Tambah Data");
    EXPECT_TRUE(screen.showsTable());
    EXPECT_EQ(rows(screen), (QStringList{"KG KILOGRAM", "PCS PIECES"}));
    const QAbstractItemModel &model = *screen.table()->model();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Kode Satuan");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Nama Satuan");

    // Slot 3 is the number that the menu selection uses for this page in the tests below.
    std::unique_ptr<QWidget> slot(createSlotPage(3));
    EXPECT_TRUE(qobject_cast<SatuanScreen *>(slot.get()));
    // Loading has to be over before the slot page is destroyed at the end of the scope.
    EXPECT_TRUE(waitFor([&] { return !Providers::get<UtilityProvider>().isLoading(); }));
}

TEST_F(UnitPagesTest, TheMenuEntryShowsTheUnitPageInTheMainWindow)
{
    NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::homeRoute);
    auto *home = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
    ASSERT_TRUE(home);
    // Changes the selection directly, without clicking the menu. The home page must react by
    // swapping the page it shows.
    Providers::get<SidebarProvider>().setSelected("Data Satuan", 3);
    SatuanScreen *screen = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Looked up again on each try, since the page may be swapped, and its rows loaded, only
        // after some turns of the event loop.
        screen = qobject_cast<SatuanScreen *>(home->currentPage());
        return screen && screen->table()->model()->rowCount() == 2;
    }));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->showsTable());
    EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
}

TEST_F(UnitPagesTest, SearchIgnoresCaseAndANoMatchKeepsTheHeadingRow)
{
    SatuanScreen &screen = showUnits();
    QTest::keyClicks(screen.searchField()->lineEdit(), "kilo");
    // Typed letters are turned into capitals by the field itself, so the text differs from the
    // keys sent.
    EXPECT_EQ(screen.searchField()->lineEdit()->text(), "KILO");
    // Read without waiting: the filter works on the loaded rows as the text changes and needs no
    // request.
    EXPECT_EQ(rows(screen), QStringList{"KG KILOGRAM"});

    // Cleared first, because further keys would be appended to "KILO".
    screen.searchField()->lineEdit()->clear();
    QTest::keyClicks(screen.searchField()->lineEdit(), "zzz");
    EXPECT_TRUE(rows(screen).isEmpty());
    EXPECT_TRUE(screen.showsTable());
    EXPECT_FALSE(screen.table()->horizontalHeader()->isHidden());
}

TEST_F(UnitPagesTest, AnEmptyAnswerEmptiesTheListAndShowsTheEmptyStatePicture)
{
    // Loads the two units into the provider before any page exists. The page created later
    // therefore starts with rows, and the empty answer has something to replace.
    testsupport::runTask(Providers::get<UnitProvider>().getAllData());
    server->on("GET", "/api/v1/unit", FakeServer::Reply::json(200, Json::array()));
    SatuanScreen &screen = showPage<SatuanScreen>();
    EXPECT_TRUE(screen.showsTable()); // the list held from before, until the reload answers
    ASSERT_TRUE(waitFor([&] { return !screen.showsTable(); }));
    EXPECT_TRUE(screen.emptyState()->isVisible());
    EXPECT_FALSE(screen.table()->isVisible());
}

TEST_F(UnitPagesTest, NoEmptyStatePictureWhileTheListIsOnItsWay)
{
    FakeServer::Reply hanging = FakeServer::Reply::json(200, Json::array());
    // The server takes the request but holds the reply back until releaseHanging(), which freezes
    // the page in its loading state.
    hanging.hang = true;
    server->on("GET", "/api/v1/unit", hanging);
    SatuanScreen &screen = showPage<SatuanScreen>();
    // Once the request has arrived, the page is known to be waiting for its answer and not merely
    // still starting.
    ASSERT_TRUE(waitFor([&] { return server->requestsTo("GET", "/api/v1/unit").size() == 1; }));
    QApplication::processEvents();
    EXPECT_TRUE(screen.showsTable());
    // Zero rows alone must not bring up the picture; only an answer that is empty may do so.
    EXPECT_FALSE(screen.emptyState()->isVisible());

    server->releaseHanging();
    EXPECT_TRUE(waitFor([&] { return screen.emptyState()->isVisible(); }));
    EXPECT_FALSE(screen.showsTable());
}

TEST_F(UnitPagesTest, EnterInTheSearchOpensTheFirstRowAndSelectsTheScannedText)
{
    BaseScreen *home = activeHome();
    ASSERT_TRUE(home);
    Providers::get<SidebarProvider>().setSelected("Data Satuan", 3);
    SatuanScreen *screen = nullptr;
    ASSERT_TRUE(waitFor([&] {
        screen = qobject_cast<SatuanScreen *>(home->currentPage());
        // The loading flag is awaited along with the rows, as the focus is expected in the search
        // box only after loading.
        return screen && screen->table()->model()->rowCount() == 2 &&
               !Providers::get<UtilityProvider>().isLoading();
    }));
    QLineEdit *search = screen->searchField()->lineEdit();
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == search; }));
    // With no current row, Enter falls back to the first displayed one. After typing "pcs" that is
    // the only match, so the sheet must open with PCS.
    ASSERT_FALSE(screen->table()->currentIndex().isValid());

    QTest::keyClicks(search, "pcs");
    QTest::keyClick(search, Qt::Key_Return);
    AddSatuanScreen *sheet = waitForSheet<AddSatuanScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->codeField()->text(), "PCS");

    // Back in the search box, its text is selected: the next scan replaces the last one.
    SideSheet::close(sheet);
    ASSERT_TRUE(waitFor([&] { return openSheets() == 0 && QApplication::focusWidget() == search; }));
    EXPECT_EQ(search->selectedText(), "PCS");
    QTest::keyClicks(search, "kg");
    // Had the old text only been kept and not selected, the keys would have made "PCSKG".
    EXPECT_EQ(search->text(), "KG");
}

TEST_F(UnitPagesTest, CtrlAndADigitOpenTheMasterPagesWithTheFocusInTheirSearch)
{
    BaseScreen *home = activeHome();
    ASSERT_TRUE(home);
    // Evaluated anew at each use because every shortcut swaps the page. It gives null while the
    // current page is not a master list.
    const auto openPage = [&] { return qobject_cast<MasterListPage *>(home->currentPage()); };
    ASSERT_TRUE(waitFor([&] { return openPage() && !Providers::get<UtilityProvider>().isLoading(); }));
    // The menu entry and the title of its page can differ: "Data Supplier" opens "Input Data
    // Pemasok ( Supplier )". The entry finds the menu row, the title tells which page is open.
    const struct {
        Qt::Key key;
        const char *entry;
        const char *title;
    } cases[] = {
        {Qt::Key_3, "Data Satuan", "Data Satuan Barang"},
        {Qt::Key_1, "Data Supplier", "Input Data Pemasok ( Supplier )"},
        {Qt::Key_2, "Data Kategori", "Data Kategori Barang"},
        {Qt::Key_4, "Data Barang", "Data Barang"},
        {Qt::Key_5, "Data Kondisi", "Data Kondisi Barang"},
        {Qt::Key_6, "Data Rekening", "Data Rekening Bank"},
    };
    for (const auto &item : cases) {
        // The hint is compared in the platform's own notation, so the expected text is built from
        // the key and not written out.
        EXPECT_EQ(home->menu()->row(item.entry)->shortcutHint(),
                  QKeySequence(Qt::CTRL | item.key).toString(QKeySequence::NativeText))
            << item.entry;
        // The key event is sent to the focused widget, so there must be one; focus can be absent
        // for a moment while pages change.
        ASSERT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr; })) << item.entry;
        QTest::keyClick(QApplication::focusWidget(), item.key, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return openPage() && openPage()->titleLabel()->text() == item.title; }))
            << item.entry;
        EXPECT_TRUE(home->menu()->row(item.entry)->isHighlighted());
        // The focus check also prepares the next round, whose shortcut is pressed from inside this
        // search box.
        EXPECT_TRUE(waitFor([&] {
            return !Providers::get<UtilityProvider>().isLoading() &&
                   QApplication::focusWidget() == openPage()->searchField()->lineEdit();
        })) << item.entry;
    }
}

TEST_F(UnitPagesTest, AddingChecksTheFieldsInOrderPostsTwoKeysAndReloads)
{
    SatuanScreen &screen = showUnits();
    screen.addButton()->click();
    AddSatuanScreen *sheet = waitForSheet<AddSatuanScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Satuan");
    // The button is absent in add mode, not just hidden: the accessor gives null.
    EXPECT_FALSE(sheet->deleteButton());
    EXPECT_TRUE(sheet->codeField()->isEnabled());
    const auto *overlay = qobject_cast<SideSheetOverlay *>(sheet->parentWidget()->parentWidget());
    ASSERT_TRUE(overlay);
    // The panel takes 34 percent of the window width, give or take a pixel for rounding: 340 for a
    // window of 1000.
    EXPECT_NEAR(overlay->panel()->width(), ScreenUtil::windowSize().width() * 0.34, 1.0);

    // Both fields are empty, yet only the code is asked for. With the code filled in, the next
    // attempt asks for the name.
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Kode Satuan"));
    type(sheet->codeField(), "ltr");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Nama Satuan"));
    // Both attempts were stopped in the sheet, before a request was made.
    EXPECT_TRUE(server->requestsTo("POST", "/api/v1/unit").empty());

    server->on("POST", "/api/v1/unit", FakeServer::Reply::json(201, Json::object()));
    // The longer list must be in place before saving, because a successful save triggers the
    // reload.
    server->on("GET", "/api/v1/unit",
               FakeServer::Reply::json(
                   200, Json::array({unitJson("u1", "KG", "KILOGRAM"), unitJson("u2", "PCS", "PIECES"),
                                     unitJson("u3", "LTR", "LITER ")})));
    type(sheet->nameField(), "liter ");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Satuan"));
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));
    const auto posts = server->requestsTo("POST", "/api/v1/unit");
    ASSERT_EQ(posts.size(), 1u);
    // Compares the exact body: two keys in this order, no id, capitals from the field, and the
    // trailing space left untrimmed.
    EXPECT_EQ(posts[0].body, R"({"kode_satuan":"LTR","nama_satuan":"LITER "})");
    EXPECT_TRUE(waitFor([&] { return rows(screen).size() == 3; }));
    EXPECT_EQ(rows(screen).last(), "LTR LITER ");
    EXPECT_FALSE(Providers::get<UtilityProvider>().isLoading());
}

TEST_F(UnitPagesTest, EditingKeepsTheCodeAndPutsToTheUnitsId)
{
    SatuanScreen &screen = showUnits();
    activateRow(screen, 1);
    AddSatuanScreen *sheet = waitForSheet<AddSatuanScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Edit Data Satuan");
    EXPECT_EQ(sheet->codeField()->text(), "PCS");
    // The code is fixed once a unit exists; only the name can be changed.
    EXPECT_FALSE(sheet->codeField()->isEnabled());
    EXPECT_EQ(sheet->nameField()->text(), "PIECES");
    EXPECT_TRUE(sheet->deleteButton());

    server->on("PUT", "/api/v1/unit/u2", FakeServer::Reply::json(200, Json::object()));
    server->on("GET", "/api/v1/unit",
               FakeServer::Reply::json(
                   200, Json::array({unitJson("u1", "KG", "KILOGRAM"), unitJson("u2", "PCS", "BIJI")})));
    type(sheet->nameField(), "BIJI");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Mengubah Data Satuan"));
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));
    const auto puts = server->requestsTo("PUT", "/api/v1/unit/u2");
    ASSERT_EQ(puts.size(), 1u);
    // The id travels in the address alone. The code is still sent, although its field is disabled.
    EXPECT_EQ(puts[0].body, R"({"kode_satuan":"PCS","nama_satuan":"BIJI"})");
    EXPECT_TRUE(waitFor([&] { return rows(screen).contains("PCS BIJI"); }));
}

TEST_F(UnitPagesTest, AFailedDeleteLeavesBothOpenASuccessfulOneClosesBoth)
{
    SatuanScreen &screen = showUnits();
    activateRow(screen, 0);
    AddSatuanScreen *sheet = waitForSheet<AddSatuanScreen>();
    ASSERT_TRUE(sheet);

    sheet->deleteButton()->click();
    ASSERT_TRUE(waitFor([] { return confirmation() != nullptr; }));
    // Cancelling closes the question but leaves the sheet beneath it open.
    confirmation()->cancelButton()->click();
    EXPECT_TRUE(waitFor([] { return confirmation() == nullptr; }));
    EXPECT_EQ(openSheets(), 1);

    server->on("DELETE", "/api/v1/unit/u1", FakeServer::Reply::json(500, {{"message", "Masih dipakai"}}));
    sheet->deleteButton()->click();
    ASSERT_TRUE(waitFor([] { return confirmation() != nullptr; }));
    confirmation()->deleteButton()->click();
    // The toast joins the status code and the message from the server's answer.
    EXPECT_TRUE(waitForToast("[ 500 ]   Masih dipakai"));
    // The question stays up after the failure, so the second attempt below uses the same dialog
    // without reopening it.
    EXPECT_TRUE(confirmation());
    EXPECT_EQ(openSheets(), 1);
    EXPECT_FALSE(Providers::get<UtilityProvider>().isLoading());

    server->on("DELETE", "/api/v1/unit/u1", FakeServer::Reply::json(200, Json::object()));
    server->on("GET", "/api/v1/unit",
               FakeServer::Reply::json(200, Json::array({unitJson("u2", "PCS", "PIECES")})));
    confirmation()->deleteButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menghapus Data Satuan"));
    EXPECT_TRUE(waitFor([] { return confirmation() == nullptr && openSheets() == 0; }));
    EXPECT_TRUE(waitFor([&] { return rows(screen) == QStringList{"PCS PIECES"}; }));
    // Two requests, the refused and the successful one; the cancelled question sent none.
    EXPECT_EQ(server->requestsTo("DELETE", "/api/v1/unit/u1").size(), 2u);
}

TEST_F(UnitPagesTest, PlainFailuresAndUnauthorisedAnswersKeepTheSheetAndItsInput)
{
    SatuanScreen &screen = showUnits();
    screen.addButton()->click();
    AddSatuanScreen *sheet = waitForSheet<AddSatuanScreen>();
    ASSERT_TRUE(sheet);
    type(sheet->codeField(), "BOX");
    type(sheet->nameField(), "KARDUS");

    // Adding succeeds on the 201 used earlier, while a 200 or an empty 204 counts as a failure
    // with a general text. The 401 has to come last, because it brings up the lock screen over the
    // sheet.
    const std::vector<std::pair<FakeServer::Reply, QString>> failures = {
        {FakeServer::Reply::json(200, Json::object()), "Something Wrong While Adding Unit"},
        {FakeServer::Reply::text(204, ""), "Something Wrong While Adding Unit"},
        {FakeServer::Reply::json(401, {{"message", "Token Expired"}}), "[ 401 ]   Token Expired"},
    };
    for (size_t i = 0; i < failures.size(); ++i) {
        const auto &[reply, toast] = failures[i];
        SCOPED_TRACE(toast.toStdString());
        server->on("POST", "/api/v1/unit", reply);
        sheet->saveButton()->click();
        ASSERT_TRUE(waitFor([&] {
            // Requests add up over the rounds, so round i expects i + 1. The flag alone would not
            // do, as it may be down before the request starts, and the first two toasts read the
            // same.
            return server->requestsTo("POST", "/api/v1/unit").size() == i + 1 &&
                   !Providers::get<UtilityProvider>().isLoading();
        }));
        EXPECT_EQ(toasts().last(), toast);
        EXPECT_EQ(openSheets(), 1);
        EXPECT_EQ(sheet->codeField()->text(), "BOX");
        EXPECT_EQ(sheet->nameField()->text(), "KARDUS");
    }
    // The 401 leaves the lock screen as the only route, while the sheet and its input remain open
    // underneath.
    EXPECT_EQ(NavigatorService::navigatorKey().routes(), QStringList{NavigatorService::lockScreenRoute});
    EXPECT_FALSE(sheet->isVisible()) << "kept, but hidden under the lock screen";
}

} // namespace
