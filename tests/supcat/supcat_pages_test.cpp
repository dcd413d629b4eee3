/*
 * Drives the supplier and category pages with clicks and keys against a fake server and checks
 * what is sent and what is shown afterwards. A test sets up replies, shows a page, opens its side
 * sheet, saves or deletes, and then looks at the toast, the open sheets, the request body and the
 * reloaded rows. Replies given to enqueue are used up before the standing one given to on, which
 * lets a first try fail and a second succeed. Answers arrive through the event loop, so results
 * are waited for, and the reply for a reload has to be in place before the click that causes it.
 */
#include "master/master_page_fixture.h"

#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/master/add_kategori_screen.h"
#include "pages/master/add_supplier_widget.h"
#include "pages/master/kategori_screen.h"
#include "pages/master/kategori_tree_delegate.h"
#include "pages/master/kategori_tree_model.h"
#include "pages/master/supplier_screen.h"
#include "provider/providers.h"
#include "provider/utility_provider.h"
#include "widgets/custom_button.h"
#include "widgets/custom_form_field.h"
#include "widgets/delete_button.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"
#include "widgets/show_delete_confirmation.h"
#include "widgets/side_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace
{

using Json = nlohmann::ordered_json;

// Mobile and fax can be set separately because the edit sheet treats them specially: one has no
// field there and the other may be "-".
Json supplierJson(const std::string &id, const std::string &code, const std::string &name,
                  const std::string &handphone = "0811", const std::string &fax = "022")
{
    return {{"_id", id},
            {"kode_supplier", code},
            {"nama_supplier", name},
            {"contact_person", "BUDI"},
            {"handphone", handphone},
            {"alamat_1", "JL. MERDEKA 1"},
            {"alamat_2", "-"},
            {"kota", "BANDUNG"},
            {"telepon", "0811"},
            {"fax", fax},
            {"email", "TOKO@MAJU.ID"}};
}

// An inactive node is made with active = false; its children keep their own status, so a hidden
// branch can hold active nodes.
Json node(const std::string &code, Json children = Json::array(), bool active = true)
{
    return {{"status", active},
            {"kode_kategori", code},
            {"nama_kategori", "NAMA " + code},
            {"sub_kategori", children}};
}

// Holds the steps that the page tests share; the fake server and the helpers for sheets, toasts
// and typing come from the base fixture.
class SupcatPageTest : public MasterPageFixture
{
protected:
    // The page once its first load has answered (the loading overlay takes no input).
    template <class Page> Page *loadedPage()
    {
        Page *page = &showPage<Page>();
        // A fatal ASSERT can't be used in a function that returns a value, so a load that doesn't
        // finish is recorded here and the test goes on.
        EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
        return page;
    }

    // Opens the one supplier the table lists by a double click on it; its sheet.
    static AddSupplierWidget *openOnlySupplier(RecordTableView *table)
    {
        // The row has to exist before its rectangle can be asked for.
        EXPECT_TRUE(waitFor([&] { return table->model()->rowCount() == 1; }));
        const QPoint centre = table->visualRect(table->model()->index(0, 1)).center();
        // Qt's item views accept a double click only on the index pressed last, so a plain click
        // on the same spot goes first. Both go to the viewport, since visualRect gives viewport
        // coordinates.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
        return waitForSheet<AddSupplierWidget>();
    }

    // Waits for the last sheet to go and gives false when the time runs out, so it can be used
    // directly after a save.
    static bool sheetClosed()
    {
        return waitFor([] { return openSheets() == 0; });
    }

    // Reads the display text of one column for the top-level rows; in a tree, children are not
    // included.
    static QStringList rowsOf(const QAbstractItemModel *model, int column = 0)
    {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, column).data().toString();
        return rows;
    }

    std::string lastBody(const std::string &method, const std::string &path) const
    {
        const auto requests = server->requestsTo(method, path);
        return requests.empty() ? std::string("<none>") : requests.back().body;
    }
};

// ---- suppliers ----

TEST_F(SupcatPageTest, SupplierTableShowsNineColumnsAndRowsInListOrder)
{
    server->on("GET", "/api/v1/suppliers",
               FakeServer::Reply::json(
                   200, {supplierJson("s1", "SUP01", "PT MAJU"), supplierJson("s2", "SUP02", "CV JAYA")}));
    auto *page = loadedPage<SupplierScreen>();
    EXPECT_EQ(page->titleLabel()->text(), "Input Data Pemasok ( Supplier )");
    const QAbstractItemModel *model = page->table()->model();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 2; }));
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column)
        headings << model->headerData(column, Qt::Horizontal).toString();
    // The id and the mobile number have no column, so the email is found at index 8.
    EXPECT_EQ(headings, QStringList({"Kode Supplier", "Nama Supplier", "Contact Person", "Alamat 1",
                                     "Alamat 2", "Kota", "Telepon", "Fax", "Email"}));
    EXPECT_EQ(rowsOf(model, 1), QStringList({"PT MAJU", "CV JAYA"}));
    EXPECT_EQ(model->index(0, 8).data().toString(), "TOKO@MAJU.ID");

    // The search covers every value, handphone included, in any case.
    QTest::keyClicks(page->searchField()->lineEdit(), "jaya");
    // Read without waiting: the filter has to be applied while the keys are handled.
    EXPECT_EQ(rowsOf(model, 1), QStringList({"CV JAYA"}));
}

TEST_F(SupcatPageTest, NewSupplierIsPostedWithDashCodeHandphoneFromTelephoneAndDigitOnlyNumbers)
{
    server->on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, Json::array()));
    server->on("POST", "/api/v1/suppliers", FakeServer::Reply::json(201, Json::object()));
    auto *page = loadedPage<SupplierScreen>();
    page->addButton()->click();
    auto *sheet = waitForSheet<AddSupplierWidget>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Supplier");
    EXPECT_EQ(sheet->deleteButton(), nullptr);

    // The name is still empty, so this save must end at the message; the sheet stays usable for
    // the input below.
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Nama Supplier"));

    type(sheet->nameField(), "pt maju");
    // Letters and the dash are dropped while typing: "08a1-2b" leaves 0812, and "fax 022" leaves
    // 022.
    type(sheet->telephoneField(), "08a1-2b");
    type(sheet->faxField(), "fax 022");
    type(sheet->emailField(), "toko@maju.id");
    EXPECT_EQ(sheet->telephoneField()->text(), "0812");
    EXPECT_EQ(sheet->faxField()->text(), "022");
    // Replaces the empty list before the save, because the successful POST is followed by a
    // reload.
    server->on("GET", "/api/v1/suppliers",
               FakeServer::Reply::json(200, Json::array({supplierJson("s9", "SUP09", "PT MAJU")})));
    sheet->saveButton()->click();

    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Supplier"));
    EXPECT_TRUE(sheetClosed());
    // The code goes out as "-", and the mobile number is copied from the telephone, which is the
    // only one of the two that was typed. Fields left alone are sent as empty text, not as "-",
    // and the typed name and email arrive in capitals.
    EXPECT_EQ(
        lastBody("POST", "/api/v1/suppliers"),
        R"({"kode_supplier":"-","nama_supplier":"PT MAJU","contact_person":"","handphone":"0812",)"
        R"("alamat_1":"","alamat_2":"","email":"TOKO@MAJU.ID","fax":"022","kota":"","telepon":"0812"})");
    // The reload shows the supplier with the code the server gave it.
    EXPECT_TRUE(waitFor([&] { return rowsOf(page->table()->model()) == QStringList{"SUP09"}; }));
    EXPECT_TRUE(page->showsTable());
}

// The sheet has no mobile field and "-" cannot be typed into a digits-only field: an edit sends
// the stored mobile number, and an absent fax stays "-".
TEST_F(SupcatPageTest, EditingASupplierKeepsItsCodeMobileAndAbsentFaxAndPutsToItsId)
{
    server->on(
        "GET", "/api/v1/suppliers",
        FakeServer::Reply::json(200, Json::array({supplierJson("s1", "SUP01", "PT MAJU", "08991234", "-")})));
    // The first PUT gets 204 and the next one the standing 200. The page takes only the 200 as a
    // successful change, so one sheet goes through both outcomes.
    server->enqueue("PUT", "/api/v1/suppliers/s1", FakeServer::Reply::json(204, Json::object()));
    server->on("PUT", "/api/v1/suppliers/s1", FakeServer::Reply::json(200, Json::object()));
    auto *page = loadedPage<SupplierScreen>();
    RecordTableView *table = page->table();
    auto *sheet = openOnlySupplier(table);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Edit Data Supplier");
    EXPECT_EQ(sheet->address1Field()->text(), "JL. MERDEKA 1");
    ASSERT_NE(sheet->deleteButton(), nullptr);

    type(sheet->nameField(), "pt maju baru");
    // Another success status: the operation's message, no overlay, the sheet open with its input.
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Something Wrong While Updating Supplier"));
    EXPECT_FALSE(Providers::get<UtilityProvider>().isLoading());
    EXPECT_EQ(openSheets(), 1);
    EXPECT_EQ(sheet->nameField()->text(), "PT MAJU BARU");

    // The new name is served only from here on, after the failed try, so the row seen at the end
    // comes from the reload after the second save.
    server->on("GET", "/api/v1/suppliers",
               FakeServer::Reply::json(200, Json::array({supplierJson("s1", "SUP01", "PT MAJU BARU")})));
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Mengubah Data Supplier"));
    EXPECT_TRUE(sheetClosed());
    // The code and the mobile number come from the loaded record, and so does the fax "-", which a
    // digits-only field could not have produced from typing.
    EXPECT_EQ(
        lastBody("PUT", "/api/v1/suppliers/s1"),
        R"({"kode_supplier":"SUP01","nama_supplier":"PT MAJU BARU","contact_person":"BUDI","handphone":"08991234",)"
        R"("alamat_1":"JL. MERDEKA 1","alamat_2":"-","email":"TOKO@MAJU.ID","fax":"-","kota":"BANDUNG",)"
        R"("telepon":"0811"})");
    EXPECT_TRUE(waitFor([&] { return rowsOf(table->model(), 1) == QStringList{"PT MAJU BARU"}; }));
}

TEST_F(SupcatPageTest, LoadedValuesAreSentAsTheyCameUnlessTheUserEditsTheirField)
{
    // These three values break the rules of their fields on purpose: a lower-case email, a
    // telephone with brackets and a space, and a town in mixed case. They show whether loading or
    // saving rewrites text that nobody touched.
    Json supplier = supplierJson("s1", "SUP01", "PT MAJU");
    supplier["email"] = "toko@maju.id";
    supplier["telepon"] = "(022) 555-01";
    supplier["kota"] = "Bandung";
    server->on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, Json::array({supplier})));
    server->on("PUT", "/api/v1/suppliers/s1", FakeServer::Reply::json(200, Json::object()));
    auto *page = loadedPage<SupplierScreen>();
    RecordTableView *table = page->table();
    auto *sheet = openOnlySupplier(table);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->emailField()->text(), "toko@maju.id");
    EXPECT_EQ(sheet->telephoneField()->text(), "(022) 555-01");

    // The edited field follows its rules; the others keep what the server sent.
    sheet->townField()->lineEdit()->end(false);
    QTest::keyClicks(sheet->townField()->lineEdit(), " barat");
    // One edit puts the whole field under its rule: the loaded "Bandung" turns to capitals along
    // with the typed part.
    EXPECT_EQ(sheet->townField()->text(), "BANDUNG BARAT");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Mengubah Data Supplier"));
    // The body is parsed here, so just these three values matter and not the key order.
    const Json sent = Json::parse(lastBody("PUT", "/api/v1/suppliers/s1"));
    EXPECT_EQ(sent["email"], "toko@maju.id");
    EXPECT_EQ(sent["telepon"], "(022) 555-01");
    EXPECT_EQ(sent["kota"], "BANDUNG BARAT");
}

// After the last supplier is deleted the reload answers [], which empties the page.
TEST_F(SupcatPageTest, DeletingTheLastSupplierShowsTheEmptyStateAfterAFailedTry)
{
    // The queued reply serves the first load and the standing empty list serves the reload after
    // the delete.
    server->enqueue("GET", "/api/v1/suppliers",
                    FakeServer::Reply::json(200, Json::array({supplierJson("s1", "SUP01", "PT MAJU")})));
    server->on("GET", "/api/v1/suppliers", FakeServer::Reply::json(200, Json::array()));
    // The first delete is refused with 500 and the second accepted.
    server->enqueue("DELETE", "/api/v1/suppliers/s1",
                    FakeServer::Reply::json(500, {{"message", "Gagal hapus"}}));
    server->on("DELETE", "/api/v1/suppliers/s1", FakeServer::Reply::json(200, Json::object()));
    auto *page = loadedPage<SupplierScreen>();
    RecordTableView *table = page->table();
    ASSERT_TRUE(waitFor([&] { return table->model()->rowCount() == 1; }));
    // Opens the sheet from the keyboard: Return acts on the current row, so one has to be set
    // first.
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Return);
    auto *sheet = waitForSheet<AddSupplierWidget>();
    ASSERT_TRUE(sheet);

    QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return confirmation() != nullptr; }));
    QTest::mouseClick(confirmation()->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForToast("[ 500 ]   Gagal hapus"));
    // After the refusal the confirmation and the sheet both stay open, and the second try below is
    // a click on that same confirmation.
    EXPECT_NE(confirmation(), nullptr);
    EXPECT_EQ(openSheets(), 1);
    EXPECT_TRUE(page->showsTable());

    QTest::mouseClick(confirmation()->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForToast("Berhasil Menghapus Data Supplier"));
    EXPECT_TRUE(sheetClosed());
    EXPECT_TRUE(waitFor([&] { return confirmation() == nullptr; }));
    EXPECT_TRUE(waitFor([&] { return !page->showsTable(); }));
    EXPECT_EQ(table->model()->rowCount(), 0);
}

TEST_F(SupcatPageTest, UnauthorisedLoadOfEitherPageLeadsToTheLockScreen)
{
    for (const std::string path : {"/api/v1/suppliers", "/api/v1/category"}) {
        SCOPED_TRACE(path);
        // The first round ends on the lock screen. Without going back home, the route check of the
        // second round would already hold before its page had loaded.
        NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::homeRoute);
        server->on("GET", path, FakeServer::Reply::json(401, {{"message", "Unauthorized"}}));
        if (path == "/api/v1/suppliers")
            showPage<SupplierScreen>();
        else
            showPage<KategoriScreen>();
        // The whole route stack is compared: the lock screen must be the one route left, with
        // nothing beneath it to return to.
        EXPECT_TRUE(waitFor([] {
            return NavigatorService::navigatorKey().routes() ==
                   QStringList{NavigatorService::lockScreenRoute};
        }));
        EXPECT_TRUE(waitForToast("[ 401 ]   Unauthorized"));
    }
}

// ---- categories ----

Json categoryTree()
{
    // B2 loses its name to show the fallback. In the tree below, OFF is an inactive root and A2 an
    // inactive child, each with an active child that must disappear along with it.
    Json withoutName = node("B2");
    withoutName.erase("nama_kategori");
    return Json::array({
        node("A",
             {node("A1", {node("A11", {node("A111")})}), node("A2", {node("HIDDEN")}, false), node("A3")}),
        node("OFF", {node("OFF1")}, false),
        node("B", {withoutName}),
    });
}

TEST_F(SupcatPageTest, TreeLeavesOutInactiveNodesWithTheirSubtreesAndShowsDashForMissingNames)
{
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, categoryTree()));
    auto *page = loadedPage<KategoriScreen>();
    EXPECT_EQ(page->titleLabel()->text(), "Data Kategori Barang");
    KategoriTreeModel *model = page->treeModel();
    // Three roots are sent, but OFF is inactive, so two rows are expected.
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 2; }));
    EXPECT_TRUE(page->showsTable());
    EXPECT_EQ(rowsOf(model), QStringList({"A", "B"}));

    const QModelIndex a = model->index(0, 0);
    EXPECT_FALSE(page->tree()->isExpanded(a));
    // rowsOf reads top-level rows, so the children of A are collected by hand. A2 is missing, and
    // A3 moves up to row 1.
    QStringList children;
    for (int row = 0; row < model->rowCount(a); ++row)
        children << model->index(row, 0, a).data().toString();
    EXPECT_EQ(children, QStringList({"A1", "A3"}));
    // Follows the first child down from A through A1 and A11 to A111. Depth counts from 0 at the
    // roots, so the fourth level is 3.
    const QModelIndex a111 = model->index(0, 0, model->index(0, 0, model->index(0, 0, a)));
    EXPECT_EQ(a111.data().toString(), "A111");
    EXPECT_EQ(a111.data(KategoriTreeModel::DepthRole).toInt(), 3);
    // B is row 1 because the hidden OFF takes no row.
    const QModelIndex b2 = model->index(0, 0, model->index(1, 0));
    EXPECT_EQ(b2.data(KategoriTreeModel::NameRole).toString(), "-");
}

TEST_F(SupcatPageTest, SearchMatchesAnywhereInATreeEvenInHiddenNodes)
{
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, categoryTree()));
    auto *page = loadedPage<KategoriScreen>();
    KategoriTreeModel *model = page->treeModel();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 2; }));
    QLineEdit *search = page->searchField()->lineEdit();

    // A match anywhere below keeps the whole root: "nama a111" sits three levels under A. "hidden"
    // finds A through a node that isn't drawn, and "-" finds B because B2's missing name was read
    // as a dash. "off1" finds nothing, since its root is inactive, and an empty query brings both
    // roots back.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"nama a111", {"A"}}, {"hidden", {"A"}}, {"-", {"B"}}, {"b2", {"B"}}, {"off1", {}}, {"", {"A", "B"}}};
    for (const auto &[query, expected] : cases) {
        // Clears the query of the round before. For the last, empty query no keys follow, so this
        // deletion alone has to bring the rows back.
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        QTest::keyClicks(search, query);
        EXPECT_EQ(rowsOf(model), expected) << query.toStdString();
        // A search without matches leaves the tree in view; the empty state is not used for it.
        EXPECT_TRUE(page->showsTable());
    }
}

TEST_F(SupcatPageTest, LongPressAtDepthTwoAddsASubCategoryUnderThatNode)
{
    Json tree = Json::array({node("A", {node("A1", {node("A11")})})});
    // The first load gets the tree as it is here; the line below then adds A111, and that larger
    // tree answers the reload after the save.
    server->enqueue("GET", "/api/v1/category", FakeServer::Reply::json(200, tree));
    tree[0]["sub_kategori"][0]["sub_kategori"][0]["sub_kategori"].push_back(node("A111"));
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, tree));
    server->on("POST", "/api/v1/category", FakeServer::Reply::json(201, Json::object()));
    auto *page = loadedPage<KategoriScreen>();
    KategoriTreeModel *model = page->treeModel();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 1; }));
    QTreeView *view = page->tree();
    // The node lies two levels down, and an item under a closed parent has no rectangle to press
    // on.
    view->expandAll();
    const QModelIndex a11 = model->index(0, 0, model->index(0, 0, model->index(0, 0)));
    ASSERT_EQ(a11.data(KategoriTreeModel::DepthRole).toInt(), 2);

    // Held even on the pencil button, the press opens only the sub-category sheet: the release
    // that ends it is no click on the button.
    const QPoint pencil = KategoriTreeDelegate::editButtonRect(view->visualRect(a11)).center();
    // Pressed without a release: the wait for the sheet is what lets the hold time pass, and the
    // button is let go only once the sheet is there.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pencil);
    auto *sheet = waitForSheet<AddKategoriScreen>();
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pencil);
    // Lets any pending events run first, so a second sheet opened by the release would be there to
    // be counted.
    QApplication::processEvents();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(openSheets(), 1);
    EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Sub Kategori");
    ASSERT_NE(sheet->parentField(), nullptr);
    EXPECT_EQ(sheet->parentField()->text(), "A11");
    // The parent is the node that was held, so it is shown but can't be changed.
    EXPECT_FALSE(sheet->parentField()->isEnabled());
    // This sheet offers a delete although it adds a node; the one opened from the page's add
    // button has none.
    EXPECT_NE(sheet->deleteButton(), nullptr);

    // The code is checked before the description, and each message stops the save, so the three
    // clicks lead to one POST.
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Kode"));
    type(sheet->codeField(), "a111");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Deskripsi"));
    type(sheet->descriptionField(), "nama a111");
    sheet->saveButton()->click();

    EXPECT_TRUE(waitForToast("Category Has Been Added"));
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Kategori"));
    EXPECT_TRUE(sheetClosed());
    EXPECT_EQ(lastBody("POST", "/api/v1/category"),
              R"({"kode_kategori":"A111","nama_kategori":"NAMA A111","parent_kategori":"A11"})");
    // The reload draws the new node at depth 3, and the opened nodes stay open.
    ASSERT_TRUE(waitFor(
        [&] { return model->rowCount(model->index(0, 0, model->index(0, 0, model->index(0, 0)))) == 1; }));
    const QModelIndex a111 = model->index(0, 0, model->index(0, 0, model->index(0, 0, model->index(0, 0))));
    EXPECT_EQ(a111.data().toString(), "A111");
    EXPECT_EQ(a111.data(KategoriTreeModel::DepthRole).toInt(), 3);
    // The node that was held must still be open after the reload, or the new child would be out of
    // sight.
    EXPECT_TRUE(view->isExpanded(a111.parent()));
}

TEST_F(SupcatPageTest, TopLevelAddSendsDashAsParent)
{
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, Json::array()));
    server->on("POST", "/api/v1/category", FakeServer::Reply::json(201, Json::object()));
    auto *page = loadedPage<KategoriScreen>();
    // An empty list shows the empty state, and the add button has to work from there too.
    EXPECT_FALSE(page->showsTable());
    page->addButton()->click();
    auto *sheet = waitForSheet<AddKategoriScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Kategori");
    // Opened from the page and not from a node, the sheet has neither a parent to show nor
    // anything to delete.
    EXPECT_EQ(sheet->parentField(), nullptr);
    EXPECT_EQ(sheet->deleteButton(), nullptr);
    type(sheet->codeField(), "k9");
    type(sheet->descriptionField(), "sabun");
    // Set before the save, so that the reload finds K9 and the page goes from the empty state to
    // the tree.
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, Json::array({node("K9")})));
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Kategori"));
    EXPECT_EQ(lastBody("POST", "/api/v1/category"),
              R"({"kode_kategori":"K9","nama_kategori":"SABUN","parent_kategori":"-"})");
    EXPECT_TRUE(waitFor([&] { return rowsOf(page->treeModel()) == QStringList{"K9"}; }));
    EXPECT_TRUE(page->showsTable());
}

TEST_F(SupcatPageTest, PencilEditsTheNodeByCodeAndAFailedDeleteKeepsBothOpen)
{
    server->on("GET", "/api/v1/category",
               FakeServer::Reply::json(200, Json::array({node("A", {node("A1")})})));
    // Changes and deletes go to the same path without an id, so the code in the body is what names
    // the category.
    server->on("PUT", "/api/v1/category", FakeServer::Reply::json(200, Json::object()));
    server->enqueue("DELETE", "/api/v1/category",
                    FakeServer::Reply::json(400, {{"message", "Masih dipakai"}}));
    server->on("DELETE", "/api/v1/category", FakeServer::Reply::json(200, Json::object()));
    auto *page = loadedPage<KategoriScreen>();
    KategoriTreeModel *model = page->treeModel();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 1; }));
    QTreeView *view = page->tree();
    view->expandAll();
    // Looks up the node and its rectangle at each call, since the reload between the two uses may
    // replace the indexes and the layout.
    const auto clickPencil = [&] {
        const QModelIndex a1 = model->index(0, 0, model->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          KategoriTreeDelegate::editButtonRect(view->visualRect(a1)).center());
    };

    clickPencil();
    auto *sheet = waitForSheet<AddKategoriScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Edit Data Kategori");
    EXPECT_EQ(sheet->codeField()->text(), "A1");
    // The code identifies the category in the request, so an edit can't change it; the description
    // is the editable part.
    EXPECT_FALSE(sheet->codeField()->isEnabled());
    EXPECT_EQ(sheet->descriptionField()->text(), "NAMA A1");
    type(sheet->descriptionField(), "sabun cair");
    Json edited = node("A", {node("A1")});
    edited["sub_kategori"][0]["nama_kategori"] = "SABUN CAIR";
    // In place before the save: the reload shows the new name because the server now sends it.
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, Json::array({edited})));
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Mengubah Data Kategori"));
    EXPECT_TRUE(sheetClosed());
    // An edit sends the code and the name but no parent, so it can't move the category.
    EXPECT_EQ(lastBody("PUT", "/api/v1/category"), R"({"kode_kategori":"A1","nama_kategori":"SABUN CAIR"})");
    // The reload keeps the opened node open.
    ASSERT_TRUE(waitFor([&] {
        return model->index(0, 0, model->index(0, 0)).data(KategoriTreeModel::NameRole) == "SABUN CAIR";
    }));
    EXPECT_TRUE(view->isExpanded(model->index(0, 0)));

    clickPencil();
    // The first sheet has closed, so the pointer must be taken again from the newly opened one.
    sheet = waitForSheet<AddKategoriScreen>();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return confirmation() != nullptr; }));
    QTest::mouseClick(confirmation()->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForToast("[ 400 ]   Masih dipakai"));
    EXPECT_NE(confirmation(), nullptr);
    // The refused delete leaves the sheet under the confirmation, and the second try continues
    // from there.
    EXPECT_EQ(openSheets(), 1);

    // Changed only after the failed delete, so A1 can't disappear from the tree before the
    // accepted one.
    server->on("GET", "/api/v1/category", FakeServer::Reply::json(200, Json::array({node("A")})));
    QTest::mouseClick(confirmation()->deleteButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForToast("Berhasil Menghapus Data Kategori"));
    EXPECT_TRUE(sheetClosed());
    EXPECT_TRUE(waitFor([&] { return confirmation() == nullptr; }));
    EXPECT_EQ(lastBody("DELETE", "/api/v1/category"), R"({"kode_kategori":"A1"})");
    // The parent stays and just loses its child: A is still row 0, with no rows beneath it.
    EXPECT_TRUE(waitFor([&] { return model->rowCount(model->index(0, 0)) == 0; }));
}

} // namespace
