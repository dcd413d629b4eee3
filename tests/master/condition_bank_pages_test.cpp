/*
 * Drives the condition page and the bank account page, with their add and edit sheets, against a
 * fake server and checks rows, toasts, sheet widths and the exact request bodies. SetUp()
 * registers the lists, showLoaded() opens a page and waits for them, and the tests then act
 * through clicks and keys. A successful change makes the page reload its list, so a test swaps the
 * GET reply before it presses save or delete and afterwards waits for the new rows. Sheets,
 * confirmations and reloads come and go asynchronously, which is why most steps wait instead of
 * checking at once.
 */
#include "master_page_fixture.h"
#include "qt_printers.h"

#include "pages/master/add_bank_account_screen.h"
#include "pages/master/add_bank_screen.h"
#include "pages/master/add_kondisi_screen.h"
#include "pages/master/bank_account_screen.h"
#include "pages/master/kondisi_screen.h"
#include "pages/page_slots.h"
#include "platform/screen_util.h"
#include "provider/bank_provider.h"
#include "provider/providers.h"
#include "support/run_task.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/delete_button.h"
#include "widgets/dropdown_menu.h"
#include "widgets/field_box.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"
#include "widgets/side_sheet_overlay.h"

#include <QLabel>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace
{

// One account record in the server's keys. The id is the first argument but the last key, and
// `bank` may be empty, as in the test with an unknown bank code.
Json account(const char *id, const char *code, const char *bank, const char *holder, const char *number)
{
    return {{"kode_bank", code},
            {"nama_bank", bank},
            {"atas_nama", holder},
            {"no_rekening", number},
            {"_id", id}};
}

class ConditionBankPagesTest : public MasterPageFixture
{
protected:
    // The replies have to be registered before a test shows a page, since a page asks for its
    // lists on opening. A test that needs other data registers the same path again before
    // showLoaded().
    void SetUp() override
    {
        MasterPageFixture::SetUp();
        server->on("GET", "/api/v1/condition",
                   FakeServer::Reply::json(200, Json::array({{{"_id", "65a0f1"}, {"kondisi", "RUSAK"}},
                                                             {{"_id", "65b2c3"}, {"kondisi", "BAIK"}}})));
        server->on("GET", "/api/v1/banks", FakeServer::Reply::json(200, banks));
        // The records a1 and a3 differ in their id alone. The row numbers expected for equal
        // accounts, and the deletion by id, rest on this pair.
        server->on(
            "GET", "/api/v1/bank_accounts",
            FakeServer::Reply::json(200, Json::array({account("a1", "BCA", "BANK BCA", "ANI", "111"),
                                                      account("a2", "BRI", "BANK BRI", "BUDI", "222"),
                                                      account("a3", "BCA", "BANK BCA", "ANI", "111")})));
    }

    // The page of main-window slot `index`, once its lists have arrived.
    template <class Page> Page &showLoaded(int index)
    {
        // Replaces the page held so far, so a reference from an earlier showLoaded() is dead after
        // this call. `index` has to be the slot of `Page`: 5 goes with KondisiScreen and 7 with
        // BankAccountScreen.
        page.reset(createSlotPage(index));
        auto *screen = qobject_cast<Page *>(page.get());
        EXPECT_TRUE(screen);
        page->resize(1000, 600);
        page->show();
        // Needs at least one row, so a test that registers an empty list cannot open its page
        // through this helper.
        EXPECT_TRUE(waitFor([&] {
            return screen->table()->model()->rowCount() > 0 && !Providers::get<UtilityProvider>().isLoading();
        }));
        // The account page needs the banks as well, for its sheet's drop-down. The fixture serves
        // two; a shorter list would let this wait run out.
        if constexpr (std::is_same_v<Page, BankAccountScreen>) {
            EXPECT_TRUE(waitFor([] { return Providers::get<BankProvider>().list().size() >= 2; }));
        }
        return *screen;
    }

    // A sheet that has finished loading what it shows (its loads raise the overlay meanwhile).
    template <class Sheet> static Sheet *waitForQuietSheet()
    {
        Sheet *sheet = waitForSheet<Sheet>();
        EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
        return sheet;
    }

    // The rows as the table shows them, after any search, with the cells joined by '|': number
    // RUSAK in the first row gives "1|RUSAK".
    static QStringList rows(const MasterListPage &screen)
    {
        QStringList texts;
        const QAbstractItemModel &model = *screen.table()->model();
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column)
                cells << model.index(row, column).data().toString();
            texts << cells.join('|');
        }
        return texts;
    }

    // Opens a record by keyboard. `row` counts the rows currently shown, so it shifts when a
    // search or a reload changes the table.
    static void activateRow(MasterListPage &screen, int row)
    {
        RecordTableView *table = screen.table();
        table->selectRow(row);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
    }

    // The sheet lies two widgets below its overlay. If that nesting changes, the cast fails and -1
    // makes the width comparison fail with a readable value.
    static int sheetWidth(QWidget *sheet)
    {
        const auto *overlay = qobject_cast<SideSheetOverlay *>(sheet->parentWidget()->parentWidget());
        return overlay ? overlay->panel()->width() : -1;
    }

    // Opens the bank drop-down and picks the entry whose text contains `query`.
    static void chooseBank(AddBankAccountScreen *sheet, const QString &query)
    {
        QTest::mouseClick(sheet->bankDropdown()->box(), Qt::LeftButton);
        DropdownMenu *menu = sheet->bankDropdown()->openedMenu();
        // A failed ASSERT leaves this helper alone and not the calling test, so callers check
        // shownText() afterwards.
        ASSERT_TRUE(menu);
        // Return picks from the entries the search has left, so typing before the banks have
        // arrived would leave nothing to pick.
        ASSERT_TRUE(waitFor([&] { return !menu->showsLoading() && !menu->visibleTexts().isEmpty(); }));
        QTest::keyClicks(menu->searchBox(), query);
        QTest::keyClick(menu->searchBox(), Qt::Key_Return);
    }

    // Used at the end of tests that leave a sheet open, so that no load is still running when the
    // fixture is torn down.
    void awaitQuiet() const
    {
        EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
    }

    // A member and not a constant, so that a test can append a bank and register the grown list
    // again; SetUp() serves these two.
    Json banks = Json::array({{{"_id", "b1"}, {"kode_bank", "BCA"}, {"nama_bank", "BANK BCA"}},
                              {{"_id", "b2"}, {"kode_bank", "BRI"}, {"nama_bank", "BANK BRI"}}});
};

TEST_F(ConditionBankPagesTest, ListPagesShowTheirTitleHeadingsAndNumberedRows)
{
    KondisiScreen &conditions = showLoaded<KondisiScreen>(5);
    EXPECT_EQ(conditions.titleLabel()->text(), "Data Kondisi Barang");
    EXPECT_EQ(rows(conditions), (QStringList{"1|RUSAK", "2|BAIK"}));
    EXPECT_EQ(conditions.table()->model()->headerData(1, Qt::Horizontal).toString(), "Deskripsi");
    // "b2c" occurs only in the id 65b2c3 of BAIK, not in a shown text. The row left over is
    // numbered anew, from 2 to 1.
    QTest::keyClicks(conditions.searchField()->lineEdit(), "b2c");
    EXPECT_EQ(rows(conditions), QStringList{"1|BAIK"}) << "the search matches the server id";

    // From here on `conditions` must not be used, as its page has been replaced.
    BankAccountScreen &accounts = showLoaded<BankAccountScreen>(7);
    EXPECT_EQ(accounts.titleLabel()->text(), "Data Rekening Bank");
    QStringList headings;
    for (int column = 0; column < accounts.table()->model()->columnCount(); ++column)
        headings << accounts.table()->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"No", "Nama Bank", "Nomor Rekening", "Atas Nama"}));
    // The first and third accounts are equal but for their id, and both are expected to show 3,
    // the position of the last equal record; the one in between keeps its own number 2.
    EXPECT_EQ(rows(accounts),
              (QStringList{"3|BANK BCA|111|ANI", "2|BANK BRI|222|BUDI", "3|BANK BCA|111|ANI"}));
}

TEST_F(ConditionBankPagesTest, SavingAnOpenedConditionAddsANewOneAndDeletingRemovesTheOld)
{
    KondisiScreen &screen = showLoaded<KondisiScreen>(5);
    screen.addButton()->click();
    AddKondisiScreen *added = waitForSheet<AddKondisiScreen>();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->titleLabel()->text(), "Tambah Data Kondisi");
    // An add sheet takes 34 % of the window width, with a tolerance of one pixel for rounding; a
    // sheet opened from a row is 600 wide whatever the window.
    EXPECT_NEAR(sheetWidth(added), ScreenUtil::windowSize().width() * 0.34, 1.0);
    added->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Kode Kondisi"));
    SideSheet::close(added);
    // The add sheet must be gone first, or the next waitForSheet() of the same type could find the
    // closing one.
    ASSERT_TRUE(waitFor([] { return openSheets() == 0; }));

    activateRow(screen, 0);
    AddKondisiScreen *sheet = waitForSheet<AddKondisiScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Edit Data Kondisi");
    EXPECT_EQ(sheet->conditionField()->text(), "RUSAK");
    EXPECT_EQ(sheetWidth(sheet), 600);

    // Saving a condition opened from a row sends a POST without its id, so the old record stays.
    // The GET reply below therefore holds three records, not two.
    server->on("POST", "/api/v1/condition", FakeServer::Reply::json(201, Json::object()));
    server->on("GET", "/api/v1/condition",
               FakeServer::Reply::json(200, Json::array({{{"_id", "65a0f1"}, {"kondisi", "RUSAK"}},
                                                         {{"_id", "65b2c3"}, {"kondisi", "BAIK"}},
                                                         {{"_id", "65c9d9"}, {"kondisi", "RUSAK BERAT"}}})));
    // The text is typed in lower case and expected in upper case in the request body, so the field
    // converts it.
    type(sheet->conditionField(), "rusak berat");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Kondisi"));
    // The count covers the whole test, so it also proves that the earlier save with an empty field
    // sent nothing.
    ASSERT_EQ(server->requestsTo("POST", "/api/v1/condition").size(), 1u);
    EXPECT_EQ(server->requestsTo("POST", "/api/v1/condition")[0].body, R"({"kondisi":"RUSAK BERAT"})");
    // The toast can come before the reloaded list has arrived, hence the wait before the rows are
    // compared.
    EXPECT_TRUE(waitFor([&] { return rows(screen).size() == 3; }));
    EXPECT_EQ(rows(screen), (QStringList{"1|RUSAK", "2|BAIK", "3|RUSAK BERAT"}));
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));

    // Row 0 is still RUSAK with the id 65a0f1, because the save added a record; the DELETE path
    // below relies on that.
    activateRow(screen, 0);
    sheet = waitForSheet<AddKondisiScreen>();
    ASSERT_TRUE(sheet);
    server->on("DELETE", "/api/v1/condition/65a0f1", FakeServer::Reply::json(200, Json::object()));
    server->on("GET", "/api/v1/condition",
               FakeServer::Reply::json(200, Json::array({{{"_id", "65b2c3"}, {"kondisi", "BAIK"}},
                                                         {{"_id", "65c9d9"}, {"kondisi", "RUSAK BERAT"}}})));
    // This click only opens the confirmation. The DELETE is sent by the confirmation's own button.
    sheet->deleteButton()->click();
    ASSERT_TRUE(waitFor([] { return confirmation() != nullptr; }));
    confirmation()->deleteButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menghapus Data Kondisi"));
    EXPECT_TRUE(waitFor([] { return confirmation() == nullptr && openSheets() == 0; }));
    EXPECT_EQ(server->requestsTo("DELETE", "/api/v1/condition/65a0f1").size(), 1u);
    EXPECT_TRUE(waitFor([&] { return rows(screen) == QStringList{"1|BAIK", "2|RUSAK BERAT"}; }));
}

TEST_F(ConditionBankPagesTest, TheAccountSheetChecksHolderNumberAndBankInThatOrder)
{
    BankAccountScreen &screen = showLoaded<BankAccountScreen>(7);
    screen.addButton()->click();
    AddBankAccountScreen *sheet = waitForQuietSheet<AddBankAccountScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Rekening");
    EXPECT_EQ(sheet->bankDropdown()->shownText(), "Silahkan Pilih");
    EXPECT_EQ(sheet->bankDropdown()->suffixButton()->toolTip(), "Tambah Data Bank");

    // Each step satisfies one more check and must stop at the next one: with a holder and no
    // number, the number is asked for although the bank is missing too.
    const std::vector<std::tuple<QString, QString, QString>> steps = {
        {"", "", "Mohon Isi Atas Nama"},
        {"TOKO MAJU", "", "Mohon Isi Nomor Rekening"},
        {"TOKO MAJU", "0123", "Mohon Pilih Kode Bank"},
    };
    for (const auto &[holder, number, toast] : steps) {
        type(sheet->holderField(), holder);
        type(sheet->accountNumberField(), number);
        // Empties the fields explicitly, so an empty step does not depend on what type() does with
        // an empty text.
        if (holder.isEmpty()) sheet->holderField()->lineEdit()->clear();
        if (number.isEmpty()) sheet->accountNumberField()->lineEdit()->clear();
        sheet->saveButton()->click();
        // Checked without waiting, because the field checks run within the click and no request is
        // involved.
        EXPECT_EQ(toasts().last(), toast);
    }
    EXPECT_TRUE(server->requestsTo("POST", "/api/v1/bank_accounts").empty());

    // Holder and number are still filled in from the last step, so the bank is all that is missing
    // for a valid save.
    chooseBank(sheet, "bri");
    EXPECT_EQ(sheet->bankDropdown()->shownText(), "BRI / BANK BRI");
    // (the page is a window of its own here, so the sheet's window need not be the active one)
    EXPECT_TRUE(
        waitFor([&] { return sheet->window()->focusWidget() == sheet->accountNumberField()->lineEdit(); }));
    server->on("POST", "/api/v1/bank_accounts", FakeServer::Reply::json(201, Json::object()));
    server->on(
        "GET", "/api/v1/bank_accounts",
        FakeServer::Reply::json(200, Json::array({account("a4", "BRI", "BANK BRI", "TOKO MAJU", "0123")})));
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Rekening"));
    const auto posts = server->requestsTo("POST", "/api/v1/bank_accounts");
    ASSERT_EQ(posts.size(), 1u);
    // The body is compared as text, so the key order counts. The bank goes out by its code alone,
    // without its name, and the number is a string, which keeps the leading zero of "0123".
    EXPECT_EQ(posts[0].body, R"({"kode_bank":"BRI","atas_nama":"TOKO MAJU","no_rekening":"0123"})");
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));
    EXPECT_TRUE(waitFor([&] { return rows(screen) == QStringList{"1|BANK BRI|0123|TOKO MAJU"}; }));
}

TEST_F(ConditionBankPagesTest, EditingAnAccountPreselectsItsBankAndPutsToItsId)
{
    BankAccountScreen &screen = showLoaded<BankAccountScreen>(7);
    // Row 1 is the account a2 with the code BRI. The sheet finds the bank of that code and shows
    // it as "BRI / BANK BRI".
    activateRow(screen, 1);
    AddBankAccountScreen *sheet = waitForQuietSheet<AddBankAccountScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Edit Data Rekening");
    EXPECT_EQ(sheetWidth(sheet), 600);
    EXPECT_EQ(sheet->bankDropdown()->shownText(), "BRI / BANK BRI");
    EXPECT_EQ(sheet->accountNumberField()->text(), "222");
    EXPECT_EQ(sheet->holderField()->text(), "BUDI");

    server->on("PUT", "/api/v1/bank_accounts/a2", FakeServer::Reply::json(200, Json::object()));
    // Replaces the old text instead of adding to it: the body expected below has "BUDI SANTOSO",
    // not the former "BUDI" in front of it.
    type(sheet->holderField(), "budi santoso");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Mengubah Data Rekening"));
    const auto puts = server->requestsTo("PUT", "/api/v1/bank_accounts/a2");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].body, R"({"kode_bank":"BRI","atas_nama":"BUDI SANTOSO","no_rekening":"222"})");
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));

    // The GET reply has not been changed since SetUp(), so after the reload row 0 is still a1. Its
    // twin a3 has the same values, so the path shows that the deletion goes by id.
    activateRow(screen, 0);
    sheet = waitForQuietSheet<AddBankAccountScreen>();
    ASSERT_TRUE(sheet);
    // 202 is a success status, but the deletion accepts 200 alone, so this answer counts as a
    // failure.
    server->on("DELETE", "/api/v1/bank_accounts/a1", FakeServer::Reply::json(202, Json::object()));
    sheet->deleteButton()->click();
    ASSERT_TRUE(waitFor([] { return confirmation() != nullptr; }));
    confirmation()->deleteButton()->click();
    EXPECT_TRUE(waitForToast("Something Wrong While Deleting Condition"));
    // After a failed deletion both the confirmation and the sheet stay open, so the same button
    // can be pressed again below.
    EXPECT_TRUE(confirmation());
    EXPECT_EQ(openSheets(), 1);

    server->on("DELETE", "/api/v1/bank_accounts/a1", FakeServer::Reply::json(200, Json::object()));
    server->on("GET", "/api/v1/bank_accounts",
               FakeServer::Reply::json(200, Json::array({account("a2", "BRI", "BANK BRI", "BUDI", "222")})));
    confirmation()->deleteButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menghapus Data Rekening"));
    EXPECT_TRUE(waitFor([] { return confirmation() == nullptr && openSheets() == 0; }));
    EXPECT_TRUE(waitFor([&] { return rows(screen) == QStringList{"1|BANK BRI|222|BUDI"}; }));
}

TEST_F(ConditionBankPagesTest, AnAccountWithAnUnknownBankOpensWithoutABank)
{
    // XYZ is the code of neither bank in the fixture, so the sheet has nothing to preselect and
    // shows its prompt.
    server->on("GET", "/api/v1/bank_accounts",
               FakeServer::Reply::json(200, Json::array({account("a9", "XYZ", "", "ANI", "9")})));
    BankAccountScreen &screen = showLoaded<BankAccountScreen>(7);
    activateRow(screen, 0);
    AddBankAccountScreen *sheet = waitForQuietSheet<AddBankAccountScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->bankDropdown()->shownText(), "Silahkan Pilih");
    // Holder "ANI" and number "9" pass their checks, which leaves the missing bank as the one
    // reason to refuse.
    sheet->saveButton()->click();
    EXPECT_EQ(toasts().last(), "Mohon Pilih Kode Bank");
    awaitQuiet();
}

TEST_F(ConditionBankPagesTest, ABankAddedFromTheAccountSheetReturnsToItAndCanBeChosen)
{
    BankAccountScreen &screen = showLoaded<BankAccountScreen>(7);
    screen.addButton()->click();
    AddBankAccountScreen *sheet = waitForQuietSheet<AddBankAccountScreen>();
    ASSERT_TRUE(sheet);
    type(sheet->holderField(), "TOKO MAJU");
    type(sheet->accountNumberField(), "777");

    sheet->bankDropdown()->suffixButton()->click();
    AddBankScreen *bankSheet = waitForSheet<AddBankScreen>();
    ASSERT_TRUE(bankSheet);
    // The bank sheet lies on top of the account sheet, which stays open beneath it. Back closes
    // the top one only and brings the count from 2 to 1.
    EXPECT_EQ(openSheets(), 2);
    EXPECT_EQ(bankSheet->titleLabel()->text(), "Tambah Data Bank");
    EXPECT_EQ(bankSheet->backButton()->toolTip(), "Kembali");
    bankSheet->backButton()->click();
    EXPECT_TRUE(waitFor([] { return openSheets() == 1; }));

    sheet->bankDropdown()->suffixButton()->click();
    bankSheet = waitForSheet<AddBankScreen>();
    ASSERT_TRUE(bankSheet);
    // The bank sheet asks for the name before the code: with both empty the name is reported, and
    // once it is filled the code.
    bankSheet->saveButton()->click();
    EXPECT_EQ(toasts().last(), "Mohon Isi Nama Bank");
    type(bankSheet->nameField(), "bank mandiri");
    bankSheet->saveButton()->click();
    EXPECT_EQ(toasts().last(), "Mohon Isi Kode Bank");

    banks.push_back({{"_id", "b3"}, {"kode_bank", "MDR"}, {"nama_bank", "BANK MANDIRI"}});
    server->on("POST", "/api/v1/banks", FakeServer::Reply::json(201, Json::object()));
    // The grown list has to be registered before the save, since the reload after it is what
    // brings the third bank into the provider.
    server->on("GET", "/api/v1/banks", FakeServer::Reply::json(200, banks));
    type(bankSheet->codeField(), "mdr");
    bankSheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Bank"));
    ASSERT_EQ(server->requestsTo("POST", "/api/v1/banks").size(), 1u);
    EXPECT_EQ(server->requestsTo("POST", "/api/v1/banks")[0].body,
              R"({"kode_bank":"MDR","nama_bank":"BANK MANDIRI"})");
    EXPECT_TRUE(waitFor([] { return openSheets() == 1; }));
    // It must be the same account sheet as before, with its typed holder and number kept, and not
    // a newly opened one.
    EXPECT_EQ(SideSheet::openPages().last(), sheet);
    EXPECT_EQ(sheet->holderField()->text(), "TOKO MAJU");
    EXPECT_EQ(sheet->accountNumberField()->text(), "777");

    // The drop-down is opened only once the provider holds the new bank; with the old two banks
    // "mandiri" would match nothing.
    ASSERT_TRUE(waitFor([] { return Providers::get<BankProvider>().list().size() == 3; }));
    chooseBank(sheet, "mandiri");
    EXPECT_EQ(sheet->bankDropdown()->shownText(), "MDR / BANK MANDIRI");
    awaitQuiet();
}

} // namespace
