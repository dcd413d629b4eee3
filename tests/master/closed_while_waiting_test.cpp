/*
 * Closes master pages and add sheets while the fake server still holds back an answer, then lets
 * the answer go and compares the toasts with the expected ones. Each test arranges a hanging
 * reply, triggers the request, waits until it is pending, destroys the page and ends in
 * answerAndExpectNothingShown(). The sheet tests first open a page whose lists have been answered,
 * so that the loading state they wait for later belongs to the hanging request. A hanging reply
 * has to be registered before the click that sends its request.
 */
#include "master_page_fixture.h"
#include "qt_printers.h"

#include "pages/master/add_bank_account_screen.h"
#include "pages/master/add_bank_screen.h"
#include "pages/master/add_barang_screen.h"
#include "pages/master/add_kategori_screen.h"
#include "pages/master/add_kondisi_screen.h"
#include "pages/master/add_satuan_screen.h"
#include "pages/master/add_supplier_widget.h"
#include "pages/master/bank_account_screen.h"
#include "pages/master/barang_screen.h"
#include "pages/master/kategori_screen.h"
#include "pages/master/kondisi_screen.h"
#include "pages/master/satuan_screen.h"
#include "pages/master/supplier_screen.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/custom_dropdown_with_suffix_button.h"

#include <QPushButton>
#include <QToolButton>
#include <functional>

using Json = nlohmann::ordered_json;

namespace
{

// A held reply keeps its status and body, so once releaseHanging() lets it go the closed page's
// request ends like any normal answer.
FakeServer::Reply hanging(int status, const Json &body)
{
    FakeServer::Reply reply = FakeServer::Reply::json(status, body);
    reply.hang = true;
    return reply;
}

// A page or sheet closed while its request is still on the way, and the answer arriving after:
// no crash, no toast from the closed page, and no loading overlay left over the window.
class ClosedWhileWaitingTest : public MasterPageFixture
{
protected:
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }

    // `fromHolders`: what the state holders themselves announce (they outlive every page).
    void answerAndExpectNothingShown(const QStringList &fromHolders = {})
    {
        // Released again while waiting: a request may reach the server only after a release.
        EXPECT_TRUE(waitFor([this] {
            server->releaseHanging();
            return !loading();
        }));
        // The answers of the reloads that follow a change arrive too.
        EXPECT_TRUE(waitFor([this] { return server->requestCount() > 0; }));
        // Delivers events that are still queued, so a toast raised late by the closed page is
        // already in the list compared next.
        QApplication::processEvents();
        EXPECT_EQ(toasts(), fromHolders);
    }

    // Every list answers empty at once, so a page opens with nothing pending.
    void answerListsEmpty() { server->onEvery("GET", FakeServer::Reply::json(200, Json::array())); }

    // Waits for the opening loads to end; otherwise a later wait for loading() could be met by a
    // list load instead of the request under test.
    template <class Page> Page &openSettledPage()
    {
        answerListsEmpty();
        Page &opened = showPage<Page>();
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        return opened;
    }

    // Opens the add sheet of `Page` on a page whose lists have arrived.
    template <class Page, class Sheet> Sheet *openAddSheet()
    {
        Page &opened = openSettledPage<Page>();
        opened.addButton()->click();
        return waitForSheet<Sheet>();
    }

    // The caller has filled in the sheet so that it passes its field checks; with a field missing
    // no POST goes out and the waits below fail.
    void saveThenCloseWhileTheSaveHangs(MasterFormSheet *sheet, const std::string &path,
                                        const QStringList &fromHolders = {})
    {
        server->on("POST", path, hanging(201, Json::object()));
        sheet->saveButton()->click();
        ASSERT_TRUE(waitFor([] { return loading(); }));
        // The overlay can be up before the request has reached the server. Waiting for both puts
        // the close between request and answer.
        ASSERT_TRUE(waitFor([&] { return !server->requestsTo("POST", path).empty(); }));
        // This is a copy of the list, so closing sheets does not disturb the loop. It runs from
        // the back because the last entry is the topmost sheet: a bank sheet goes before the
        // account sheet under it.
        const QList<QWidget *> open = SideSheet::openPages();
        for (auto sheetOnTop = open.rbegin(); sheetOnTop != open.rend(); ++sheetOnTop)
            SideSheet::close(*sheetOnTop);
        page.reset();
        answerAndExpectNothingShown(fromHolders);
    }
};

TEST_F(ClosedWhileWaitingTest, ListPagesClosedBeforeTheirListsArrive)
{
    const std::vector<std::pair<const char *, std::function<void()>>> pages = {
        {"supplier", [this] { showPage<SupplierScreen>(); }},
        {"kategori", [this] { showPage<KategoriScreen>(); }},
        {"satuan", [this] { showPage<SatuanScreen>(); }},
        {"barang", [this] { showPage<BarangScreen>(); }},
        {"kondisi", [this] { showPage<KondisiScreen>(); }},
        {"rekening", [this] { showPage<BankAccountScreen>(); }},
    };
    for (const auto &[name, open] : pages) {
        SCOPED_TRACE(name);
        server->onEvery("GET", hanging(200, Json::array()));
        open();
        ASSERT_TRUE(waitFor([] { return loading(); }));
        ASSERT_TRUE(waitFor([this] { return server->requestCount() > 0; }));
        page.reset();
        answerAndExpectNothingShown();
        // Without this the next page's wait for requestCount() > 0 would be met by the requests of
        // the page before it.
        server->clearRequests();
    }
}

TEST_F(ClosedWhileWaitingTest, UnitSheetClosedWhileItsSaveHangs)
{
    auto *sheet = openAddSheet<SatuanScreen, AddSatuanScreen>();
    type(sheet->codeField(), "KG");
    type(sheet->nameField(), "KILOGRAM");
    saveThenCloseWhileTheSaveHangs(sheet, "/api/v1/unit");
}

TEST_F(ClosedWhileWaitingTest, ConditionSheetClosedWhileItsSaveHangs)
{
    auto *sheet = openAddSheet<KondisiScreen, AddKondisiScreen>();
    type(sheet->conditionField(), "RUSAK");
    saveThenCloseWhileTheSaveHangs(sheet, "/api/v1/condition");
}

TEST_F(ClosedWhileWaitingTest, SupplierSheetClosedWhileItsSaveHangs)
{
    auto *sheet = openAddSheet<SupplierScreen, AddSupplierWidget>();
    type(sheet->nameField(), "PT MAJU");
    saveThenCloseWhileTheSaveHangs(sheet, "/api/v1/suppliers");
}

TEST_F(ClosedWhileWaitingTest, CategorySheetClosedWhileItsSaveHangs)
{
    auto *sheet = openAddSheet<KategoriScreen, AddKategoriScreen>();
    type(sheet->codeField(), "MKN");
    type(sheet->descriptionField(), "MAKANAN");
    // This toast is expected although the page is gone, because the state holder announces it and
    // not the sheet.
    saveThenCloseWhileTheSaveHangs(sheet, "/api/v1/category", {"Category Has Been Added"});
}

TEST_F(ClosedWhileWaitingTest, BankSheetClosedWhileItsSaveHangs)
{
    auto *accountSheet = openAddSheet<BankAccountScreen, AddBankAccountScreen>();
    accountSheet->bankDropdown()->suffixButton()->click();
    auto *sheet = waitForSheet<AddBankScreen>();
    // The account sheet underneath loads data on opening; that has to end before loading() can
    // stand for the bank save.
    ASSERT_TRUE(waitFor([] { return !loading(); }));
    type(sheet->codeField(), "BCA");
    type(sheet->nameField(), "BANK CENTRAL ASIA");
    saveThenCloseWhileTheSaveHangs(sheet, "/api/v1/banks");
}

TEST_F(ClosedWhileWaitingTest, ItemSheetClosedWhileItsCodeIsGenerated)
{
    BarangScreen &items = openSettledPage<BarangScreen>();
    FakeServer::Reply code = FakeServer::Reply::text(200, "BRG0001");
    code.hang = true;
    // Set after the catch-all GET reply and before the click, because the sheet asks for its code
    // as soon as it opens; the lists still answer at once.
    server->on("GET", "/api/v1/item/generate-code", code);
    items.addButton()->click();
    auto *sheet = waitForSheet<AddBarangScreen>();
    ASSERT_TRUE(waitFor([] { return loading(); }));
    SideSheet::close(sheet);
    page.reset();
    answerAndExpectNothingShown();
}

} // namespace
