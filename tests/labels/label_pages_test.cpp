/*
 * Drives label printing through the real pages, by keyboard and by buttons, against a fake server,
 * a temporary documents folder and an opener that records paths. The printing tests start from the
 * item page or the item sheet, wait until the opener has been handed the PDF, and then read that
 * file back. The four items served in SetUp are shared data: row counts, searches and refusals
 * depend on them. The chosen layout is reached through a static function, so tests set it or ask
 * for it rather than assume one.
 */
#include "label_pdf_reading.h"
#include "support/pdf_reading.h"

#include "../items/item_samples.h"
#include "../items/platform_fakes.h"
#include "master/master_page_fixture.h"
#include "support/run_task.h"

#include "app/main_window.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "domain/label/label_document.h"
#include "domain/services/barcode_print_file.h"
#include "pages/base_screen.h"
#include "pages/master/add_barang_screen.h"
#include "pages/master/barang_screen.h"
#include "pages/master/label_print_dialog.h"
#include "pages/master/label_sheet_preview.h"
#include "provider/category_provider.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "provider/unit_provider.h"
#include "widgets/custom_button.h"
#include "widgets/record_table_view.h"
#include "widgets/search_field.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace
{

using Json = nlohmann::ordered_json;
using Reply = FakeServer::Reply;
using testsupport::runTask;

// Takes a sample item and overwrites the fields that end up on a label; the remaining fields stay
// as in the sample.
Json item(const std::string &id, const std::string &name, const std::string &barcode, qint64 price)
{
    Json json = itemsamples::itemJson(id, id);
    json["nama_barang"] = name;
    json["barcode"] = barcode;
    json["harga_jual"] = price;
    return json;
}

class LabelPagesTest : public MasterPageFixture
{
protected:
    void SetUp() override
    {
        MasterPageFixture::SetUp();
        Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(documents.path()));
        useOpener(true);
        // The items cover an EAN-13, a Code 128 barcode, no barcode with price 0, and a barcode of
        // 231 modules, which fits the 3 x 7 labels but not the 5 x 13 ones with room for 146.
        server->on(
            "GET", "/api/v1/item",
            Reply::json(200, itemsamples::listOf({item("i1", "SABUN MANDI", "4006381333931", 12500),
                                                  item("i2", "KOPI BUBUK", "BRG42", 23750),
                                                  item("i3", "SABUN CUCI", "", 0),
                                                  item("i4", "TEH CELUP", "BRG-LONG-CODE-01", 5000)})));
        // Suppliers, units and sub-categories are there for the item sheet test, which waits for a
        // selection in all three dropdowns.
        server->on("GET", "/api/v1/suppliers",
                   Reply::json(200, itemsamples::listOf({{{"_id", "s1"},
                                                          {"kode_supplier", "SUP01"},
                                                          {"nama_supplier", "PT SUMBER"},
                                                          {"contact_person", "-"},
                                                          {"handphone", "-"},
                                                          {"alamat_1", "-"},
                                                          {"alamat_2", "-"},
                                                          {"kota", "-"},
                                                          {"telepon", "-"},
                                                          {"fax", "-"},
                                                          {"email", "-"}}})));
        server->on(
            "GET", "/api/v1/unit",
            Reply::json(200, itemsamples::listOf(
                                 {{{"_id", "u1"}, {"kode_satuan", "PCS"}, {"nama_satuan", "PIECES"}}})));
        server->on("GET", "/api/v1/category/sub-categories",
                   Reply::json(200, itemsamples::listOf({{{"status", true},
                                                          {"kode_kategori", "SUB01"},
                                                          {"nama_kategori", "SABUN"},
                                                          {"sub_kategori", Json::array()}}})));
    }

    // Replaces the current opener, so a test can switch to a failing one halfway. The opener gets
    // the address of opened, a member of the fixture, so it mustn't be used after the fixture is
    // gone.
    void useOpener(bool works)
    {
        Platform::setFileOpener(std::make_unique<platformfakes::RecordingOpener>(&opened, works));
    }

    // The item page opened in the main window with Ctrl+4, its list in, the focus in its search.
    BarangScreen *openItemPage()
    {
        // The checks here are EXPECT because ASSERT can't be used in a function that returns a
        // value. After a timeout the failure is recorded, but the screen may still be returned.
        NavigatorService::navigatorKey().pushNamedAndRemoveUntil(NavigatorService::homeRoute);
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        auto *home = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
        EXPECT_TRUE(home);
        if (!home) return nullptr;
        // The shortcut is sent to the focused widget, so there has to be one first.
        EXPECT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4, Qt::ControlModifier);
        BarangScreen *screen = nullptr;
        // Rows, loading flag and focus all have to settle before a test sends keys, or typing
        // could miss the search box. The 4 is the number of items served in SetUp.
        EXPECT_TRUE(waitFor([&] {
            screen = qobject_cast<BarangScreen *>(home->currentPage());
            return screen && screen->table()->model()->rowCount() == 4 &&
                   !Providers::get<UtilityProvider>().isLoading() &&
                   QApplication::focusWidget() == screen->searchField()->lineEdit();
        }));
        return screen;
    }

    // Looks through the application's widgets and skips hidden dialogs, so null also tells a test
    // that the dialog has closed.
    static LabelPrintDialog *shownDialog()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *dialog = qobject_cast<LabelPrintDialog *>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Waits for the dialog to show.
    static LabelPrintDialog *openDialog()
    {
        // The result of the wait is dropped; a timeout shows as the null that callers check.
        waitFor([] { return shownDialog() != nullptr; });
        return shownDialog();
    }

    QString pdfPath() const { return documents.filePath(LabelDocument::fileName); }
    // Waits for the opener to be handed the path, not for the file to exist. No test clears
    // opened, so this can confirm the first print of a test but not a second one.
    bool waitForPdf() const
    {
        return waitFor([&] { return opened.contains(pdfPath()); }, 15000);
    }
    QByteArray pdf() const
    {
        QFile file(pdfPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Types into the focused widget after selecting what it holds.
    static void typeHere(const QString &text)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, text);
    }

    QTemporaryDir documents;
    QStringList opened;
};

TEST_F(LabelPagesTest, TheSearchResultIsLabelledByKeyboardFromTheStartLabelOnTheChosenSheet)
{
    BarangScreen *screen = openItemPage();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->printLabelsButton()->text(), "Cetak Label");
    QTest::keyClicks(QApplication::focusWidget(), "sabun");
    // The search ignores case and leaves SABUN MANDI and SABUN CUCI. Ctrl+P then takes these two
    // rows, with one label each to begin with.
    ASSERT_EQ(screen->table()->model()->rowCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    LabelPrintDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->summaryLabel()->text(), "2 barang, 2 label, 1 lembar");

    // Layout, start label and the labels of each item, one after the other with Tab.
    ASSERT_EQ(QApplication::focusWidget(), dialog->layoutBox());
    // The box may open on another layout, so it's put on index 0 for one Down to reach index 1.
    dialog->layoutBox()->setCurrentIndex(0);
    QTest::keyClick(dialog->layoutBox(), Qt::Key_Down);
    EXPECT_EQ(dialog->layoutBox()->currentText(), "3 × 8 (70 × 37 mm)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->startBox());
    typeHere("3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTableWidget *table = dialog->itemTable();
    ASSERT_EQ(QApplication::focusWidget(), table);
    EXPECT_EQ(table->item(1, 0)->text(), "SABUN CUCI");
    // Right moves from the name to the copies column. Typing a digit there opens an editor, Return
    // commits it, and Down goes on to the next item.
    QTest::keyClick(table, Qt::Key_Right);
    for (const char *copies : {"2", "3"}) {
        QTest::keyClicks(QApplication::focusWidget(), copies);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor commits and closes on the next turn of the event loop.
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == table; }));
        QTest::keyClick(table, Qt::Key_Down);
    }
    EXPECT_EQ(dialog->startBox()->value(), 3);
    EXPECT_EQ(table->item(0, 1)->text(), "2");
    EXPECT_EQ(table->item(1, 1)->text(), "3");
    // 2 + 3 labels from start label 3 take positions 2 to 6 of 24, so one sheet is still enough.
    EXPECT_EQ(dialog->summaryLabel()->text(), "2 barang, 5 label, 1 lembar");
    EXPECT_EQ(dialog->preview()->shownLabels(), 5);

    // With no editor open, Return in the table prints instead of committing a number.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitForPdf());
    EXPECT_TRUE(waitFor([] { return !shownDialog(); }));
    // Compared by address: the chosen layout is the entry of common() itself, not a copy.
    EXPECT_EQ(&LabelPrintDialog::chosenLayout(), &LabelSheetLayout::common()[1]);
    const QByteArray file = pdf();
    EXPECT_EQ(
        labelpdf::wordsInDrawingOrder(file, 0),
        QString("SABUN MANDI Rp 12.500 4006381333931 SABUN MANDI Rp 12.500 4006381333931 "
                "SABUN CUCI Rp 0 Tanpa Barcode SABUN CUCI Rp 0 Tanpa Barcode SABUN CUCI Rp 0 Tanpa Barcode")
            .split(QLatin1Char(' ')));
    // The three SABUN CUCI labels have no barcode, so five labels give two symbols of 30 bars, and
    // the scanner below returns two lines.
    EXPECT_EQ(labelpdf::rectangleCount(file), 2 * 30);
    if (labelpdf::toolsPresent()) {
        EXPECT_EQ(labelpdf::decodedLabels(file, LabelSheetLayout::common()[1], 3, 5),
                  QStringList({"EAN-13:4006381333931", "EAN-13:4006381333931"}));
    }
    // The label printer's own file is not touched.
    EXPECT_FALSE(QFile::exists(BarcodePrintFile::path()));
}

TEST_F(LabelPagesTest, ChosenRowsAloneAreLabelled)
{
    BarangScreen *screen = openItemPage();
    ASSERT_TRUE(screen);
    RecordTableView *table = screen->table();
    table->setFocus();
    // Row 1 extended with Shift+Down selects rows 1 and 2, and Ctrl+P takes those two although
    // four are listed.
    table->setCurrentIndex(table->model()->index(1, 0));
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(table->selectionModel()->selectedRows().size(), 2);
    QTest::keyClick(table, Qt::Key_P, Qt::ControlModifier);
    LabelPrintDialog *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->summaryLabel()->text(), "2 barang, 2 label, 1 lembar");
    dialog->layoutBox()->setCurrentIndex(2);
    dialog->printButton()->click();
    ASSERT_TRUE(waitForPdf());
    EXPECT_EQ(labelpdf::wordsInDrawingOrder(pdf(), 0),
              QString("KOPI BUBUK Rp 23.750 BRG42 SABUN CUCI Rp 0 Tanpa Barcode").split(QLatin1Char(' ')));
}

TEST_F(LabelPagesTest, AJobThatCannotPrintIsRefusedWithAToastAndTheDialogStays)
{
    BarangScreen *screen = openItemPage();
    ASSERT_TRUE(screen);
    const struct {
        int layout;
        const char *search;
        int copies;
        QString refusal;
    } cases[] = {
        {0, "kopi", 100000, "Terlalu banyak label: paling banyak 10.000 label sekali cetak"},
        {0, "kopi", -1, "Jumlah label KOPI BUBUK tidak valid"},
        {0, "kopi", 0, "Tidak ada label untuk dicetak"},
        {3, "teh", 1,
         "Barcode BRG-LONG-CODE-01 terlalu panjang untuk label 5 × 13 (38,1 × 21,2 mm); pilih label yang "
         "lebih "
         "lebar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search);
        screen->searchField()->lineEdit()->setFocus();
        typeHere(QString::fromLatin1(c.search));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        LabelPrintDialog *dialog = openDialog();
        ASSERT_TRUE(dialog);
        dialog->layoutBox()->setCurrentIndex(c.layout);
        // Set on the cell directly, past its editor, so that counts such as -1 and 100000 reach
        // the job as they stand.
        dialog->itemTable()->item(0, 1)->setData(Qt::EditRole, c.copies);
        // The refusal already stands in the summary before printing is tried. Return then repeats
        // it as a toast and leaves the dialog open for a correction.
        EXPECT_EQ(dialog->summaryLabel()->text(), c.refusal);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(waitForToast(c.refusal));
        EXPECT_EQ(shownDialog(), dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The dialog has to be gone before the next round, or openDialog would find the old one.
        EXPECT_TRUE(waitFor([] { return !shownDialog(); }));
    }
    // A refused job leaves nothing behind: no PDF is written and the opener isn't called.
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(LabelPagesTest, TheItemSheetPrintsOneLabelOnTheChosenLayoutAndAFailedOpenIsReported)
{
    // The lists are loaded before the sheet opens, so that its dropdowns can find the item's
    // supplier, unit and sub-category.
    runTask(Providers::get<SupplierProvider>().getAllData());
    runTask(Providers::get<UnitProvider>().getAllData());
    runTask(Providers::get<CategoryProvider>().getAllSubData());
    BarangModel model = BarangModel::fromJson(item("i1", "SABUN MANDI", "4006381333931", 12500));
    SideSheet::right(new AddBarangScreen(model), 600);
    auto *sheet = waitForSheet<AddBarangScreen>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->printLabelButton());
    EXPECT_EQ(sheet->printLabelButton()->text(), "Cetak Label");
    ASSERT_TRUE(waitFor([&] {
        return sheet->supplierDropdown()->selectedItem() && sheet->satuanDropdown()->selectedItem() &&
               sheet->subKategoriDropdown()->selectedItem();
    }));
    sheet->printLabelButton()->click();
    ASSERT_TRUE(waitForPdf());
    // The button prints without the dialog, on the chosen layout from start label 1. That layout
    // may come from another test, so it's asked for here.
    const LabelSheetLayout &layout = LabelPrintDialog::chosenLayout();
    const PdfReading reading(pdf());
    EXPECT_EQ(reading.pageCount(), 1);
    EXPECT_EQ(labelpdf::wordsInDrawingOrder(pdf(), 0),
              QString("SABUN MANDI Rp 12.500 4006381333931").split(QLatin1Char(' ')));
    if (labelpdf::toolsPresent()) {
        EXPECT_EQ(labelpdf::decodedLabels(pdf(), layout, 1, 1), QStringList({"EAN-13:4006381333931"}));
    }

    // From here on opening fails. The path is already in opened from the first print, so the toast
    // is what shows that the second one has run its course.
    useOpener(false);
    sheet->printLabelButton()->click();
    EXPECT_TRUE(waitForToast("Gagal Membuka Dokumen label-barang.pdf", 15000));
}

} // namespace
