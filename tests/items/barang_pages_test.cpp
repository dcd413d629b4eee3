/*
 * Drives the item page and its add and edit sheet through their widgets, against a scripted server
 * and a temporary documents folder. The fixture sets up the server's answers; a test then shows
 * the page, or opens a sheet with openSheet(), types and clicks, and checks texts, toasts, request
 * bodies and the barcode print file. The sheet pre-selects its drop-downs from lists held by the
 * providers, so these are loaded before it is built. A successful save or delete starts a reload,
 * which the tests wait for with reloaded() before they end or go on.
 */
#include "item_samples.h"
#include "master/master_page_fixture.h"
#include "platform_fakes.h"
#include "support/run_task.h"

#include "app/main_window.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/services/barcode_print_file.h"
#include "pages/master/add_barang_screen.h"
#include "pages/master/barang_screen.h"
#include "pages/master/barang_table_model.h"
#include "pages/master/item_picture.h"
#include "platform/screen_util.h"
#include "provider/category_provider.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "provider/unit_provider.h"
#include "widgets/custom_button.h"
#include "widgets/delete_button.h"
#include "widgets/dropdown_menu.h"
#include "widgets/overlay_dialog.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace
{

using itemsamples::itemJson;
using itemsamples::listOf;
using Json = nlohmann::ordered_json;
using Reply = FakeServer::Reply;
using testsupport::runTask;

// The list and the POST use this path as it is; PUT and DELETE add the item's id, as in
// /api/v1/item/i1.
const char *const itemPath = "/api/v1/item";

// Id and name are derived from the code, so two suppliers never share them, and the drop-down
// entry for SUP01 reads "SUP01 / PT SUP01". The remaining members just have to be present.
Json supplierJson(const std::string &code)
{
    return {{"_id", "s-" + code},
            {"kode_supplier", code},
            {"nama_supplier", "PT " + code},
            {"contact_person", "-"},
            {"handphone", "-"},
            {"alamat_1", "-"},
            {"alamat_2", "-"},
            {"kota", "-"},
            {"telepon", "-"},
            {"fax", "-"},
            {"email", "-"}};
}

// Gives each test the same small world: two suppliers, one unit, one sub category and one item,
// with files kept in a folder of its own. A test that needs another answer scripts it again before
// the page or sheet asks for it.
class BarangPagesTest : public MasterPageFixture
{
protected:
    void SetUp() override
    {
        MasterPageFixture::SetUp();
        // Points the print file at the temporary folder, so that a save does not write into the
        // real documents folder.
        Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(documents.path()));
        // The opener notes paths in this test's own list through a pointer, so a new one has to be
        // installed for each test.
        Platform::setFileOpener(std::make_unique<platformfakes::RecordingOpener>(&opened, true));
        // SUP01, PCS and SUB01 are the codes the sample item carries, which lets the edit sheet
        // find its choices. SUP02 is there for tests that need a different supplier.
        server->on("GET", "/api/v1/suppliers",
                   Reply::json(200, listOf({supplierJson("SUP01"), supplierJson("SUP02")})));
        server->on(
            "GET", "/api/v1/unit",
            Reply::json(200, listOf({{{"_id", "u1"}, {"kode_satuan", "PCS"}, {"nama_satuan", "PIECES"}}})));
        server->on("GET", "/api/v1/category/sub-categories",
                   Reply::json(200, listOf({{{"status", true},
                                             {"kode_kategori", "SUB01"},
                                             {"nama_kategori", "SABUN"},
                                             {"sub_kategori", Json::array()}}})));
        server->on("GET", itemPath, Reply::json(200, listOf({itemJson()})));
        // The new code is answered as plain text, not as JSON.
        server->on("GET", "/api/v1/item/generate-code", Reply::text(200, "00125"));
        server->on("POST", itemPath, Reply::json(201, Json::object()));
        server->on("PUT", "/api/v1/item/i1", Reply::json(200, Json::object()));
    }

    // The sheet on its own, after the lists its drop-downs pre-select from are in, once its own
    // requests have been answered (drop-down lists, and the new code in add mode).
    AddBarangScreen *openSheet(std::optional<BarangModel> item)
    {
        // Taken before the item is moved into the sheet; a moved-from record should not be asked
        // anything.
        const bool adding = !item;
        runTask(Providers::get<SupplierProvider>().getAllData());
        runTask(Providers::get<UnitProvider>().getAllData());
        runTask(Providers::get<CategoryProvider>().getAllSubData());
        SideSheet::right(new AddBarangScreen(std::move(item)), 600);
        AddBarangScreen *sheet = waitForSheet<AddBarangScreen>();
        // Opening and closing each menu is how the test learns that the drop-down's list has
        // arrived.
        waitLoaded(sheet->subKategoriDropdown());
        waitLoaded(sheet->supplierDropdown());
        waitLoaded(sheet->satuanDropdown());
        if (adding) {
            // The code field starts empty and is filled when the request ends. A failed request
            // puts "-" there, so this wait ends in that case too. An edit sheet asks for no code.
            EXPECT_TRUE(waitFor([&] { return !sheet->kodeBarangField()->text().isEmpty(); }));
        }
        EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
        return sheet;
    }

    // The drop-down's menu once its list is in (the menu may close meanwhile, e.g. when the
    // loading overlay comes up; it is then opened again).
    static DropdownMenu *loadedMenu(DropdownBase *dropdown)
    {
        // Both conditions are tested in the same pass, since the menu may have closed between two
        // passes.
        EXPECT_TRUE(waitFor([&] {
            if (!dropdown->openedMenu()) dropdown->openMenu();
            return dropdown->openedMenu() && !dropdown->openedMenu()->showsLoading();
        }));
        // Null if no menu is open after the wait, so callers check it before use.
        return dropdown->openedMenu();
    }
    static void waitLoaded(DropdownBase *dropdown)
    {
        if (DropdownMenu *menu = loadedMenu(dropdown)) menu->close();
    }
    // Chooses the entry with this text in the drop-down's menu, as a click would.
    static void choose(DropdownBase *dropdown, const QString &text)
    {
        // The ASSERT_ lines below leave this function only; the test that called it goes on and
        // meets the missing choice later, for example as a refused save.
        DropdownMenu *menu = loadedMenu(dropdown);
        ASSERT_TRUE(menu);
        // The position in visibleTexts() is used as a row of the list's model, so the two must
        // have the same order. A text that is not there gives -1, which the next line catches.
        const int row = int(menu->visibleTexts().indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        // With two equal entries the click could land on the wrong one without anyone noticing.
        ASSERT_EQ(menu->visibleTexts().count(text), 1) << text.toStdString();
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the list itself.
        QTest::mouseClick(menu->list()->viewport(), Qt::LeftButton, {},
                          menu->list()->visualRect(menu->list()->model()->index(row, 0)).center());
        EXPECT_EQ(dropdown->shownText(), text);
    }

    // A save is refused while one of these three is empty. The body then carries the codes SUP01,
    // PCS and SUB01, not the texts shown here.
    static void chooseAll(AddBarangScreen *sheet)
    {
        choose(sheet->supplierDropdown(), "SUP01 / PT SUP01");
        choose(sheet->satuanDropdown(), "PCS / PIECES");
        choose(sheet->subKategoriDropdown(), "SUB01 / SABUN");
    }

    // A filled add sheet: name, the three choices, purchase price 8,000, quantity 5, price 10,000.
    AddBarangScreen *filledAddSheet()
    {
        AddBarangScreen *sheet = openSheet(std::nullopt);
        // Typed in small letters on purpose: the field turns it into "SABUN", and that is what the
        // requests carry.
        type(sheet->namaBarangField(), "sabun");
        chooseAll(sheet);
        // Amounts are typed as bare digits; the field shows them grouped, and the request has the
        // plain number again. The barcode stays empty and the discount keeps its starting value,
        // neither of which stops a save.
        type(sheet->hargaBeliField(), "8000");
        type(sheet->qtyField(), "5");
        type(sheet->hargaJualField(), "10000");
        return sheet;
    }

    // After a change: the reload it started has its answer (no request is left open).
    static void reloaded()
    {
        EXPECT_TRUE(waitFor([] { return !Providers::get<UtilityProvider>().isLoading(); }));
    }

    QByteArray printFile() const
    {
        QFile file(BarcodePrintFile::path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // The newest request counts, so a test that saves several times reads the body of its latest
    // save. The marker also avoids calling back() on an empty list.
    std::string lastBody(const std::string &method, const std::string &path) const
    {
        const auto requests = server->requestsTo(method, path);
        return requests.empty() ? std::string("<none>") : requests.back().body;
    }

    // Holds the print file and the test pictures, and is deleted together with the fixture.
    QTemporaryDir documents;
    // Paths handed to the file opener, in order.
    QStringList opened;
};

TEST_F(BarangPagesTest, PageLoadsFourListsAndShowsElevenColumnsWithCurrencyAndPicture)
{
    // One plain colour can still be recognised after the picture has been scaled down for the
    // cell.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString photoPath = documents.path() + "/sabun.png";
    ASSERT_TRUE(photo.save(photoPath));
    auto withPhoto = itemJson("i2", "00126");
    withPhoto["gambar"] = photoPath.toStdString();
    withPhoto["nama_barang"] = "SAMPO";
    // Nothing is written at this path, so reading the picture fails.
    auto unreadable = itemJson("i3", "00127");
    unreadable["gambar"] = (documents.path() + "/hilang.png").toStdString();
    // Has to replace the fixture's list before the page is shown, because showing it starts the
    // loading.
    server->on("GET", itemPath, Reply::json(200, listOf({itemJson(), withPhoto, unreadable})));

    auto &page = showPage<BarangScreen>();
    const QAbstractItemModel *model = page.table()->model();
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 3; }));
    // The rows can be in before the other lists have been asked for, hence a wait for each path.
    for (const char *path :
         {itemPath, "/api/v1/category/sub-categories", "/api/v1/suppliers", "/api/v1/unit"})
        EXPECT_TRUE(waitFor([&] { return server->requestsTo("GET", path).size() == 1; })) << path;

    EXPECT_EQ(page.titleLabel()->text(), "Data Barang");
    QStringList headings, cells;
    for (int column = 0; column < model->columnCount(); ++column) {
        headings << model->headerData(column, Qt::Horizontal).toString();
        cells << model->index(0, column).data().toString();
    }
    EXPECT_EQ(headings,
              QStringList({"Kode Barang", "Barcode", "Nama Barang", "Harga Beli", "Harga Jual", "Qty",
                           "Diskon Jual %", "Diskon Rp", "Harga Stlh Diskon", "Kode Satuan", "Gambar"}));
    // The cells hold formatted text: 8000 shows as "8,000", and the percent keeps its decimal. The
    // picture cell has no text, as its picture comes through the decoration role.
    EXPECT_EQ(cells, QStringList({"00125", "89910000125", "SABUN MANDI", "8,000", "10,000", "12", "10.0",
                                  "1,000", "9,000", "PCS", ""}));

    const int picture = BarangTableModel::pictureColumn;
    // Drawn at the table's own icon size, because the images are compared pixel by pixel and a
    // different size would already make them unequal.
    const QImage missing = ItemPicture::missing(page.table()->iconSize()).toImage();
    // A null image means that the cell has no picture yet, so the wait below can tell "still being
    // read" from "shown as missing".
    const auto shownAt = [&](int row) {
        return model->index(row, picture).data(Qt::DecorationRole).value<QPixmap>().toImage();
    };
    // Files are read on a worker; the cells show their pictures once read.
    EXPECT_TRUE(waitFor([&] { return !shownAt(1).isNull() && !shownAt(2).isNull(); }));
    EXPECT_EQ(shownAt(0), missing) << "path \"-\"";
    EXPECT_EQ(shownAt(2), missing) << "unreadable";
    const QImage shown = shownAt(1);
    EXPECT_NE(shown, missing);
    // The centre lies well away from the edges, where scaling may blend colours.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));

    // Amounts, the quantity and the discount line up at the right; texts at the left.
    for (int column = 0; column < picture; ++column) {
        // Columns 3 to 8 run from the purchase price to the price after discount. The unit in
        // column 9 is text again, and the loop stops before the picture.
        const bool numeric = column >= 3 && column <= 8;
        // The mask drops the vertical part of the alignment, which is not what this check is
        // about.
        EXPECT_EQ(Qt::Alignment(model->index(0, column).data(Qt::TextAlignmentRole).toInt()) &
                      Qt::AlignHorizontal_Mask,
                  numeric ? Qt::AlignRight : Qt::AlignLeft)
            << headings[column].toStdString();
    }

    // A click on a picture shows it on a card inside the window, within 80 % of it; the
    // missing-picture icon opens nothing.
    const auto previews = [] {
        // Looks through the application's widgets for overlay dialogs. A closed dialog may exist
        // for a while before it is deleted, so only visible ones count.
        QList<OverlayDialog *> shown;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *dialog = qobject_cast<OverlayDialog *>(widget); dialog && dialog->isVisible())
                shown << dialog;
        return shown;
    };
    // The missing icon is clicked first and the photo second, so a single preview at the end shows
    // that the first click opened nothing.
    emit page.table()->clicked(model->index(2, picture));
    emit page.table()->clicked(model->index(1, picture));
    ASSERT_TRUE(waitFor([&] { return !previews().isEmpty(); }));
    // Gives a second preview time to come up before they are counted.
    QTest::qWait(20);
    ASSERT_EQ(previews().size(), 1);
    OverlayDialog *preview = previews().first();
    // The preview is laid over the main window as a part of it, not opened as a window of its own.
    EXPECT_FALSE(preview->isWindow());
    EXPECT_EQ(preview->window(), &window());
    const QLabel *shownPicture = preview->card()->findChild<QLabel *>();
    ASSERT_TRUE(shownPicture);
    // Width and height are limited separately: a window 1000 wide and 700 high allows a picture of
    // at most 800 by 560.
    const QSize area = ScreenUtil::windowSize() * 0.8;
    EXPECT_FALSE(shownPicture->pixmap().isNull());
    EXPECT_LE(shownPicture->pixmap().width(), area.width());
    EXPECT_LE(shownPicture->pixmap().height(), area.height());
    QTest::keyClick(preview, Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return previews().isEmpty(); }));

    // The search covers all twelve values: the price after discount, the percent, the unit...
    const struct {
        // The three items share their prices, so "9000" and "10.0" find them all, while "sampo"
        // matches the name SAMPO whatever its case and finds one.
        const char *query;
        QStringList codes;
    } searches[] = {{"sampo", {"00126"}},
                    {"9000", {"00125", "00126", "00127"}},
                    {"00127", {"00127"}},
                    {"10.0", {"00125", "00126", "00127"}},
                    {"tidak ada", {}}};
    for (const auto &search : searches) {
        // Without this the next query would be typed behind the last one.
        page.searchField()->lineEdit()->clear();
        QTest::keyClicks(page.searchField()->lineEdit(), search.query);
        QStringList codes;
        // Read right after the last key without a wait, so the filter has to act at once and keep
        // the row order.
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->index(row, 0).data().toString();
        EXPECT_EQ(codes, search.codes) << search.query;
    }
    // The last search left no rows, and the table stays in place even then.
    EXPECT_TRUE(page.showsTable());
}

TEST_F(BarangPagesTest, AddComputesTheDiscountPostsThirteenKeysAndWritesThePrintFile)
{
    // The second case lets the code request fail. The sheet then shows "-" as the code, and the
    // item can still be saved with it.
    const struct {
        Reply code;
        std::string kodeBarang;
    } cases[] = {{Reply::text(200, "00125"), "00125"}, {Reply::json(500, {{"message", "Gagal"}}), "-"}};
    for (const auto &c : cases) {
        server->on("GET", "/api/v1/item/generate-code", c.code);
        AddBarangScreen *sheet = filledAddSheet();
        EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Barang");
        EXPECT_EQ(sheet->kodeBarangField()->text().toStdString(), c.kodeBarang);
        EXPECT_FALSE(sheet->kodeBarangField()->isEnabled());
        // Printing and deleting need an item that exists, so an add sheet has neither button.
        EXPECT_EQ(sheet->printButton(), nullptr);
        EXPECT_EQ(sheet->deleteButton(), nullptr);

        // 10 % of 10,000 is 1,000, which leaves 9,000.
        type(sheet->discJualField(), "10");
        EXPECT_EQ(sheet->discRpField()->text(), "1,000");
        EXPECT_EQ(sheet->hargaDiscField()->text(), "9,000");
        sheet->saveButton()->click();
        EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Barang"));
        EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));

        // The name goes out in capitals although it was typed in small letters, the empty barcode
        // is sent as an empty text, and a sheet without a chosen picture sends "-".
        EXPECT_EQ(
            lastBody("POST", itemPath),
            R"({"kode_barang":")" + c.kodeBarang +
                R"(","barcode":"","nama_barang":"SABUN","kode_sub_kategori":"SUB01","kode_supplier":"SUP01",)"
                R"("harga_beli":8000,"qty":5,"harga_jual":10000,"disc_jual":10.0,"disc_rp":1000,)"
                R"("harga_disc":9000,"kode_satuan":"PCS","gambar":"-"})");
        // The print file is one line with the item code and the supplier code, and no line end.
        EXPECT_EQ(printFile().toStdString(), c.kodeBarang + ",SUP01");
        EXPECT_EQ(opened.last(), BarcodePrintFile::path());
        // The next pass changes the code answer and opens another sheet, so this pass's requests
        // must be over by then.
        reloaded();
    }
}

TEST_F(BarangPagesTest, TypedDiscountInRupiahRecomputesOnlyThePriceAfterDiscount)
{
    AddBarangScreen *sheet = filledAddSheet();
    type(sheet->discJualField(), "10");
    // The percent had already set 1,000 and 9,000. The typed amount wins: 10,000 less 2,500 is
    // 7,500, and the percent is not worked back from it.
    type(sheet->discRpField(), "2500");
    EXPECT_EQ(sheet->hargaDiscField()->text(), "7,500");
    EXPECT_EQ(sheet->discJualField()->text(), "10");

    // More than the price: a negative price is shown, and only its digits are saved.
    type(sheet->hargaJualField(), "2000");
    // A new price computes the discount from the percent again, 10 % of 2,000, and so replaces the
    // 2,500 typed before.
    EXPECT_EQ(sheet->discRpField()->text(), "200");
    type(sheet->discRpField(), "3500");
    // 2,000 less 3,500.
    EXPECT_EQ(sheet->hargaDiscField()->text(), "-1,500");
    sheet->saveButton()->click();
    ASSERT_TRUE(waitForToast("Berhasil Menambahkan Data Barang"));
    const Json body = Json::parse(lastBody("POST", itemPath));
    EXPECT_EQ(body["disc_rp"], 3500);
    EXPECT_EQ(body["harga_disc"], 1500);
    // The percent is sent as it stands, although 3,500 is not 10 % of 2,000; saving does not bring
    // the values into line.
    EXPECT_EQ(body["disc_jual"], 10.0);
    reloaded();
}

TEST_F(BarangPagesTest, TabFollowsTheRowsSoATypedDiscRpIsKept)
{
    AddBarangScreen *sheet = openSheet(std::nullopt);
    // The order of this list is the tab order the test demands. The selling price must come before
    // the discounts, since a change to it computes the rupiah discount anew and would overwrite a
    // typed one.
    const std::vector<std::pair<CustomFormField *, QString>> rows = {
        {sheet->hargaBeliField(), "8000"}, {sheet->hargaJualField(), "10000"},
        {sheet->qtyField(), "5"},          {sheet->discJualField(), "10"},
        {sheet->discRpField(), "2500"},    {sheet->barcodeField(), "899"}};
    // Only the first field is focused by the test; the others must be reached with Tab.
    rows.front().first->lineEdit()->setFocus();
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto &[field, typed] = rows[row];
        // Stops at the first wrong stop, as the typed text would otherwise land in another field
        // and blur the later results.
        ASSERT_EQ(QApplication::focusWidget(), field->lineEdit()) << "tab stop " << row;
        QApplication::processEvents(); // the field selects its text on focus
        QTest::keyClicks(field->lineEdit(), typed);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    }
    // With the percent at 10 a computed discount would be 1,000. The typed 2,500 has therefore
    // survived both leaving its own field and the stop after it.
    EXPECT_EQ(sheet->discRpField()->text(), "2,500");
    EXPECT_EQ(sheet->hargaDiscField()->text(), "7,500");
    EXPECT_EQ(sheet->discJualField()->text(), "10");
    // Tab from the last row must not lead to the page behind the sheet.
    EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(BarangPagesTest, TheLockScreenClosesAnOpenDropDownMenuAndHidesTheSheetUntilUnlocked)
{
    AddBarangScreen *sheet = openSheet(std::nullopt);
    type(sheet->namaBarangField(), "sabun");
    DropdownBase *supplier = sheet->supplierDropdown();
    ASSERT_TRUE(waitFor([&] { // the menu closed by openSheet() is deleted first
        if (!supplier->openedMenu()) supplier->openMenu();
        return supplier->openedMenu() && supplier->openedMenu()->isVisible();
    }));
    // The menu may be deleted when the lock screen comes up. A QPointer turns null then, where a
    // plain pointer would dangle.
    QPointer<DropdownMenu> menu = supplier->openedMenu();

    Navigator &navigator = NavigatorService::navigatorKey();
    navigator.pushNamedAndRemoveUntil(NavigatorService::lockScreenRoute);
    // Holds whether the menu was deleted or just hidden. Hiding the sheet would not be enough to
    // take it off the screen.
    EXPECT_FALSE(menu && menu->isVisible()) << "a menu is a window of its own";
    EXPECT_FALSE(sheet->isVisible());
    navigator.pushReplacementNamed(NavigatorService::homeRoute);
    // The same sheet object comes back with its text, so locking hides it and does not rebuild it.
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->namaBarangField()->text(), "SABUN");
    reloaded();
}

TEST_F(BarangPagesTest, ChecksComeInOrderAndAPercentThatIsNoNumberIsRefused)
{
    // The steps share this one sheet and build on each other, so their order is the order of the
    // checks behind the save button.
    AddBarangScreen *sheet = openSheet(std::nullopt);
    // Each step fixes the failure of the one before.
    const struct {
        std::function<void()> fix;
        QString toast;
    } steps[] = {
        {[] {}, "Mohon Isi Nama Barang"},
        {[&] { type(sheet->namaBarangField(), "SABUN"); }, "Mohon Isi Supplier"},
        {[&] { choose(sheet->supplierDropdown(), "SUP02 / PT SUP02"); }, "Mohon Isi Satuan"},
        {[&] { choose(sheet->satuanDropdown(), "PCS / PIECES"); }, "Mohon Isi Harga Beli Barang"},
        {[&] {
             // The percent is emptied in this step because it does not start empty; left alone,
             // its check would pass and the quantity would be reported next.
             type(sheet->hargaBeliField(), "100");
             sheet->discJualField()->lineEdit()->clear();
         },
         "Mohon Isi Disc Jual Barang"},
        {[&] { type(sheet->discJualField(), "5"); }, "Mohon Isi Qty Barang"},
        {[&] { type(sheet->qtyField(), "1"); }, "Mohon Isi Harga Jual Barang"},
        {[&] { type(sheet->hargaJualField(), "1000"); }, "Mohon Isi Sub Kategori Barang"},
        {[&] {
             // Whether the percent is a number is checked last, after every field has been found
             // filled. That is why it is spoiled only now, together with the last missing choice.
             choose(sheet->subKategoriDropdown(), "SUB01 / SABUN");
             type(sheet->discJualField(), "10%");
         },
         "Disc Jual % Harus Berupa Angka"},
    };
    for (const auto &step : steps) {
        step.fix();
        sheet->saveButton()->click();
        EXPECT_TRUE(waitForToast(step.toast)) << step.toast.toStdString();
    }
    // The live computation read "10%" as 0, and nothing was sent.
    EXPECT_EQ(sheet->discRpField()->text(), "0");
    // With the percent read as 0, nothing is taken off the price of 1,000.
    EXPECT_EQ(sheet->hargaDiscField()->text(), "1,000");
    EXPECT_TRUE(server->requestsTo("POST", itemPath).empty());
    EXPECT_EQ(openSheets(), 1);

    // An emptied percent becomes 0 when its editing is completed.
    sheet->discJualField()->lineEdit()->clear();
    // Return ends the editing. Clearing alone leaves the field empty, as the earlier step relied
    // on.
    QTest::keyClick(sheet->discJualField()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(sheet->discJualField()->text(), "0");
}

TEST_F(BarangPagesTest, EditFillsTheSheetFixesQtyAndBarcodePutsTwelveKeysAndPrints)
{
    auto json = itemJson();
    // The percent is given as text and the purchase price differs from the sample's, so the sheet
    // has to show this record and not defaults.
    json["disc_jual"] = "12.5";
    json["harga_beli"] = 15000;
    AddBarangScreen *sheet = openSheet(BarangModel::fromJson(json));
    EXPECT_EQ(sheet->titleLabel()->text(), "Edit Data Barang");
    EXPECT_EQ(sheet->hargaBeliField()->text(), "15,000");
    EXPECT_EQ(sheet->discJualField()->text(), "12.5");
    EXPECT_EQ(sheet->qtyField()->text(), "12");
    // The stored price is shown as it is. Computed from 12.5 % of 10,000 it would be 8,750, so
    // opening the sheet must not start the computation.
    EXPECT_EQ(sheet->hargaDiscField()->text(), "9,000");
    EXPECT_EQ(sheet->supplierDropdown()->shownText(), "SUP01 / PT SUP01");
    EXPECT_EQ(sheet->satuanDropdown()->shownText(), "PCS / PIECES");
    EXPECT_EQ(sheet->subKategoriDropdown()->shownText(), "SUB01 / SABUN");
    // Quantity, barcode and item code are fixed once the item exists.
    EXPECT_FALSE(sheet->qtyField()->isEnabled());
    EXPECT_FALSE(sheet->barcodeField()->isEnabled());
    EXPECT_FALSE(sheet->kodeBarangField()->isEnabled());
    ASSERT_NE(sheet->printButton(), nullptr);
    EXPECT_TRUE(sheet->printButton()->isVisible());
    // The item already has its code, so no new one is asked for.
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/item/generate-code").empty());

    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Mengubah Data Barang"));
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));
    // The item code is missing here because the id in the path names the item. Fields that were
    // not touched go back with the values they were read with, the discount of 1,000 included.
    EXPECT_EQ(lastBody("PUT", "/api/v1/item/i1"),
              R"({"barcode":"89910000125","nama_barang":"SABUN MANDI","kode_sub_kategori":"SUB01",)"
              R"("kode_supplier":"SUP01","harga_beli":15000,"qty":12,"harga_jual":10000,"disc_jual":12.5,)"
              R"("disc_rp":1000,"harga_disc":9000,"kode_satuan":"PCS","gambar":"-"})");
    // The code is not part of the request, but it is still needed for the print file.
    EXPECT_EQ(printFile(), "00125,SUP01");

    // "Cetak Barcode" writes the file and closes, sending nothing.
    reloaded();
    server->clearRequests();
    // Another code and supplier, so that the file left by the save above cannot pass for the one
    // written by the print button.
    auto other = itemJson("i1", "00999");
    other["kode_supplier"] = "SUP02";
    sheet = openSheet(BarangModel::fromJson(other));
    // Opening the sheet loads lists of its own; they are cleared away so that the count at the end
    // covers the click on the print button alone.
    server->clearRequests();
    sheet->printButton()->click();
    EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));
    EXPECT_EQ(printFile(), "00999,SUP02");
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(BarangPagesTest, AnItemWhoseSupplierIsGoneOpensWithThatChoiceEmpty)
{
    auto json = itemJson();
    // No supplier in the scripted list has this code.
    json["kode_supplier"] = "SUP99";
    AddBarangScreen *sheet = openSheet(BarangModel::fromJson(json));
    // The unknown code is not carried along unseen: the choice is empty, so the user has to pick a
    // supplier before the item can be saved.
    EXPECT_FALSE(sheet->supplierDropdown()->selectedItem().has_value());
    EXPECT_EQ(sheet->supplierDropdown()->shownText(), DropdownBase::placeholder);
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Isi Supplier"));
    EXPECT_TRUE(server->requestsTo("PUT", "/api/v1/item/i1").empty());
}

TEST_F(BarangPagesTest, PicturesThatAreNoRegularSmallFileShowTheMissingIconAndFilesAreReadOnce)
{
    const QString fifo = documents.path() + "/pipa.png";
    // Opening a FIFO for reading blocks until somebody writes to it, which would hang the reader.
    // Mode 0600 makes it readable, so a refusal does not come from missing rights.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = documents.path() + "/besar.png";
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    // Resizing gives a file one byte over the limit without writing its content. The limit applies
    // to the size of the file, not to the size of the picture.
    ASSERT_TRUE(hugeFile.resize(ItemPicture::maximumFileBytes + 1));
    hugeFile.close();
    QImage photo(16, 16, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    const QString photoPath = documents.path() + "/biru.png";
    ASSERT_TRUE(photo.save(photoPath));
    nlohmann::ordered_json items = Json::array();
    // The third path is the folder itself. The good photo comes last, as proof that the others do
    // not keep later pictures from being shown.
    for (const QString &path : {fifo, huge, documents.path(), photoPath}) {
        // The size of the list so far gives the ids i0 to i3, so they differ although the codes
        // are the same.
        auto item = itemJson(("i" + std::to_string(items.size())).c_str(), "00125");
        item["gambar"] = path.toStdString();
        items.push_back(item);
    }
    server->on("GET", itemPath, Reply::json(200, items));

    // Takes the page as an argument because the test shows it twice and must not ask the first one
    // again.
    const auto shownAt = [](const BarangScreen &page, int row) {
        return page.table()
            ->model()
            ->index(row, BarangTableModel::pictureColumn)
            .data(Qt::DecorationRole)
            .value<QPixmap>()
            .toImage();
    };
    auto *page = &showPage<BarangScreen>();
    ASSERT_TRUE(waitFor([&] { return page->table()->model()->rowCount() == 4; }));
    // Waits for all four: a cell whose file is still being read has no picture, while a refused
    // file gets the missing icon.
    ASSERT_TRUE(waitFor([&] {
        for (int row = 0; row < 4; ++row)
            if (shownAt(*page, row).isNull()) return false;
        return true;
    }));
    const QImage missing = ItemPicture::missing(page->table()->iconSize()).toImage();
    EXPECT_EQ(shownAt(*page, 0), missing) << "FIFO";
    EXPECT_EQ(shownAt(*page, 1), missing) << "larger than the limit";
    EXPECT_EQ(shownAt(*page, 2), missing) << "folder";
    EXPECT_NE(shownAt(*page, 3), missing);

    // A second visit shows what was read on the first, even with the file gone meanwhile.
    ASSERT_TRUE(QFile::remove(photoPath));
    // The pointer is set anew, since the second visit has a page of its own.
    page = &showPage<BarangScreen>();
    ASSERT_TRUE(waitFor([&] { return page->table()->model()->rowCount() == 4; }));
    // Read without waiting for the picture: it has to be there as soon as the rows are, and with
    // the file deleted it can come only from what was kept.
    const QImage again = shownAt(*page, 3);
    EXPECT_FALSE(again.isNull());
    EXPECT_NE(again, missing);
}

TEST_F(BarangPagesTest, ChosenPictureIsShownAndOnlyItsPathIsSent)
{
    // Collects the file extensions the sheet asks the chooser for.
    QStringList asked;
    const QString photo = documents.path() + "/foto barang.png";
    QImage(20, 20, QImage::Format_RGB32).save(photo);
    AddBarangScreen *sheet = filledAddSheet();
    // Installed after the sheet is open, so the sheet has to fetch the chooser at the moment of
    // the click. The empty answer stands for a cancelled dialog.
    Platform::setFileChooser(std::make_unique<platformfakes::AnsweringChooser>(std::nullopt, &asked));
    sheet->choosePictureButton()->click();
    EXPECT_EQ(asked, QStringList({"jpg", "jpeg", "png"}));
    EXPECT_EQ(sheet->picturePath(), "-") << "a cancelled choice changes nothing";

    Platform::setFileChooser(std::make_unique<platformfakes::AnsweringChooser>(photo, &asked));
    sheet->choosePictureButton()->click();
    // The path is kept exactly as chosen, including the space in the file name.
    EXPECT_EQ(sheet->picturePath(), photo);
    sheet->saveButton()->click();
    ASSERT_TRUE(waitForToast("Berhasil Menambahkan Data Barang"));
    // The body carries the local path as text; the content of the picture is not sent.
    EXPECT_EQ(Json::parse(lastBody("POST", itemPath))["gambar"], photo.toStdString());
    reloaded();
}

TEST_F(BarangPagesTest, APrintFileThatCannotBeWrittenIsReportedAndTheItemIsStillSaved)
{
    // The folder's parent does not exist either, so creating the file fails. This replaces the
    // folder set by the fixture and must happen before the save.
    Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(documents.path() + "/tidak/ada"));
    AddBarangScreen *sheet = filledAddSheet();
    sheet->saveButton()->click();
    // Both toasts must appear: the failed print file is reported by itself and does not hold back
    // the message about the save.
    EXPECT_TRUE(waitForToast("Gagal Menyimpan File Barcode"));
    EXPECT_TRUE(waitForToast("Berhasil Menambahkan Data Barang"));
    EXPECT_EQ(server->requestsTo("POST", itemPath).size(), 1u);
    // A file that was not written must not be handed to the opener.
    EXPECT_TRUE(opened.isEmpty());
    reloaded();
}

TEST_F(BarangPagesTest, AFailedDeleteSaysSoAfterTheServerMessageAndKeepsTheConfirmation)
{
    // The queued answers are used up in order: the first click on delete gets the 400, the second
    // gets the 200.
    server->enqueue("DELETE", "/api/v1/item/i1", Reply::json(400, {{"message", "Barang Dipakai"}}));
    server->enqueue("DELETE", "/api/v1/item/i1", Reply::json(200, Json::object()));
    AddBarangScreen *sheet = openSheet(BarangModel::fromJson(itemJson()));
    sheet->deleteButton()->click();
    ShowDeleteConfirmation *dialog = nullptr;
    // The assignment inside the condition keeps the dialog the wait has found, so later checks can
    // tell whether it is still the same one.
    ASSERT_TRUE(waitFor([&] { return (dialog = confirmation()) != nullptr; }));
    dialog->deleteButton()->click();
    ASSERT_TRUE(waitForToast("Gagal Menghapus data Item Data"));
    const QStringList shown = toasts();
    // The server's own message, with its status in front, is shown before the general one.
    EXPECT_LT(shown.indexOf("[ 400 ]   Barang Dipakai"), shown.indexOf("Gagal Menghapus data Item Data"));
    // The same dialog is still open over the sheet, so the user can try again without starting
    // over.
    EXPECT_EQ(confirmation(), dialog);
    EXPECT_EQ(openSheets(), 1);

    // The second try succeeds and closes the confirmation and the sheet together.
    dialog->deleteButton()->click();
    EXPECT_TRUE(waitForToast("Berhasil Menghapus Data Barang"));
    EXPECT_TRUE(waitFor([] { return openSheets() == 0 && confirmation() == nullptr; }));
    reloaded();
}

} // namespace
