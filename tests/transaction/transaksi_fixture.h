#pragma once

#include "items/item_samples.h"
#include "items/platform_fakes.h"
#include "support/app_fixture.h"
#include "support/pdf_reading.h"

#include "app/main_window.h"
#include "app/my_app.h"
#include "core/navigator.h"
#include "core/navigator_service.h"
#include "pages/base_screen.h"
#include "pages/transaksi/cart_line_dialog.h"
#include "pages/transaksi/transaction_selector.h"
#include "pages/transaksi/transaksi_kind.h"
#include "pages/transaksi/transaksi_screen.h"
#include "platform/platform.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/transaction_provider.h"
#include "provider/utility_provider.h"
#include "widgets/custom_dropdown.h"
#include "widgets/custom_form_field.h"
#include "widgets/dropdown_menu.h"
#include "widgets/record_table_base.h"
#include "widgets/record_table_view.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A logged-in program against a fake server that knows three items (one without a barcode), one
// damaged item, one condition, one supplier and the four kinds' invoice numbers and submissions,
// and receipts written into a temporary folder. The page is either one of the test's own
// (showPage) or, as a user has it, the one the main window shows after Ctrl+9 (openByKeyboard).
class TransaksiFixture : public AppFixture
{
protected:
    using Reply = FakeServer::Reply;

    static nlohmann::ordered_json item(const std::string &id, const std::string &barcode,
                                       const std::string &name, qint64 qty, qint64 price)
    {
        nlohmann::ordered_json json = itemsamples::itemJson(id, id);
        json["barcode"] = barcode;
        json["nama_barang"] = name;
        json["qty"] = qty;
        json["harga_jual"] = price;
        return json;
    }

    void SetUp() override
    {
        AppFixture::SetUp();
        storeSession();
        Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(documents.path()));
        Platform::setFileOpener(std::make_unique<platformfakes::RecordingOpener>(&opened, true));
        server->on("GET", "/api/v1/item",
                   Reply::json(200, itemsamples::listOf({item("i1", "8991001", "SABUN MANDI", 12, 2500),
                                                         item("i2", "8991002", "SIKAT GIGI", 5, 1000),
                                                         item("i3", "", "TANPA BARCODE", 9, 700)})));
        server->on("GET", "/api/v1/item/hancur-barang",
                   Reply::json(200, itemsamples::listOf({item("i1", "8991001", "SABUN MANDI", 3, 2500)})));
        server->on("GET", "/api/v1/condition",
                   Reply::json(200, itemsamples::listOf({{{"_id", "k1"}, {"kondisi", "RUSAK"}}})));
        server->on("GET", "/api/v1/suppliers",
                   Reply::json(200, itemsamples::listOf({{{"_id", "s1"},
                                                          {"kode_supplier", "SUP01"},
                                                          {"nama_supplier", "PT MAJU"},
                                                          {"contact_person", "BUDI"},
                                                          {"handphone", "0811"},
                                                          {"alamat_1", "JL. A"},
                                                          {"alamat_2", "-"},
                                                          {"kota", "BANDUNG"},
                                                          {"telepon", "0221"},
                                                          {"fax", "-"},
                                                          {"email", "-"}}})));
        for (const auto &kind : kindPaths) {
            server->on("GET", "/api/v1/" + kind.path + "/invoice",
                       Reply::json(200, {{"message", kind.preview}}));
            server->on("POST", "/api/v1/" + kind.path, Reply::json(201, {{"message", kind.booked}}));
        }
    }

    void TearDown() override
    {
        owned.reset();
        AppFixture::TearDown();
        Platform::reset();
    }

    TransaksiScreen &showPage()
    {
        owned = std::make_unique<TransaksiScreen>();
        page = owned.get();
        page->resize(1200, 650);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        EXPECT_TRUE(waitFor([] { return !loading() && !items().list().empty(); }));
        return *page;
    }

    // Starts the program again on the stored session, so it opens on the main window.
    void startLoggedIn()
    {
        ASSERT_TRUE(restartInActiveWindow());
        ASSERT_TRUE(waitFor([] { return routes() == QStringList{"/", "/home"} && !loading(); }));
    }

    static QStringList routes() { return NavigatorService::navigatorKey().routes(); }
    // The page the main window shows in its page area, if it is the transaction page.
    static TransaksiScreen *shownPage()
    {
        auto *home = qobject_cast<BaseScreen *>(NavigatorService::navigatorKey().currentPage());
        return home ? qobject_cast<TransaksiScreen *>(home->currentPage()) : nullptr;
    }

    // Ctrl+9 as a user presses it, wherever the focus is; waits for a fresh page.
    void pressCtrl9()
    {
        const QPointer<TransaksiScreen> before = shownPage();
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_9, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return shownPage() && shownPage() != before; }));
        page = shownPage();
    }

    // The transaction page of the main window, opened by Ctrl+9 with its item list in.
    void openByKeyboard()
    {
        if (routes() != QStringList{"/", "/home"}) startLoggedIn();
        pressCtrl9();
        ASSERT_TRUE(
            waitFor([&] { return page->selector()->isVisible() && !loading() && !items().list().empty(); }));
    }

    // A scanner: the digits at full speed, then Enter, each key to whatever has the focus then.
    static void scanBurst(const QString &barcode)
    {
        QTest::keyClicks(static_cast<QWidget *>(nullptr), barcode);
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    }

    static TransactionProvider &transactions() { return Providers::get<TransactionProvider>(); }
    static ItemProvider &items() { return Providers::get<ItemProvider>(); }
    static bool loading() { return Providers::get<UtilityProvider>().isLoading(); }
    static QWidget *focused() { return QApplication::focusWidget(); }

    // Chooses the kind by its number key, as a keyboard user does, and waits for the entry form.
    void chooseKind(int index)
    {
        ASSERT_TRUE(page->selector()->isVisible());
        QTest::keyClick(page->selector(), Qt::Key(Qt::Key_1 + index));
        ASSERT_TRUE(waitFor([&] { return !page->selector()->isVisible() && !loading(); }));
        ASSERT_EQ(page->kind(), &TransaksiKind::all()[size_t(index)]);
    }

    // After a booking: the page stays on its kind with the next number, ready for the next scan.
    void waitForNextNumber()
    {
        ASSERT_TRUE(waitFor([&] {
            return !loading() && !page->selector()->isVisible() && focused() == page->scanField()->lineEdit();
        }));
    }

    // Waits until the item drop-down's list is in: the damaged kinds look scans up in it.
    void waitForItemList()
    {
        DropdownBase *dropdown = page->itemDropdown();
        ASSERT_TRUE(waitFor([&] {
            if (!dropdown->openedMenu()) dropdown->openMenu();
            return dropdown->openedMenu() && !dropdown->openedMenu()->showsLoading();
        }));
        dropdown->openedMenu()->close();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    }

    void scan(const QString &barcode)
    {
        page->scanField()->lineEdit()->setFocus();
        QTest::keyClicks(page->scanField()->lineEdit(), barcode);
        QTest::keyClick(page->scanField()->lineEdit(), Qt::Key_Return);
        // The damaged goods may still be on their way; the scan is looked up when they arrive.
        waitFor([&] {
            return !page->qtyTersediaField()->text().isEmpty() ||
                   toasts().contains("Barcode Tidak Ditemukan");
        });
    }

    static void type(CustomFormField *field, const QString &text)
    {
        // Keys do not pass the loading overlay (a drop-down may be loading its list).
        EXPECT_TRUE(waitFor([] { return !loading(); }));
        // Dialogs live in the main window, the page in a window of its own.
        if (!field->window()->isActiveWindow()) {
            field->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(field->window()));
        }
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(field->lineEdit(), text);
    }

    // The entry with this text chosen as a click does, the window active again afterwards.
    static void choose(DropdownBase *dropdown, const QString &text)
    {
        AppFixture::choose(dropdown, text);
        // The menu popup may have taken the window's activation, and with it the focus.
        dropdown->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dropdown->window()));
    }

    // Scans the item, types the quantity with Enter, choosing the condition first where the kind
    // asks for one.
    void addLine(const QString &barcode, const QString &qty)
    {
        scan(barcode);
        if (page->kind()->movesExistingStock()) choose(page->kondisiDropdown(), "RUSAK");
        type(page->qtyField(), qty);
        QTest::keyClick(page->qtyField()->lineEdit(), Qt::Key_Return);
    }

    // The barcodes and quantities of the kind's cart (the page's kind unless named), "8991001x2".
    QStringList cart(QString kind = {}) const
    {
        if (kind.isEmpty()) kind = page->kind()->code;
        QStringList lines;
        for (const CartBarangModel &line : transactions().cart(kind).lines())
            lines << line.barcode + "x" + QString::number(line.qty);
        return lines;
    }

    static QStringList tableRow(const TransaksiScreen &shown, int row)
    {
        QStringList cells;
        const QAbstractItemModel *model = shown.cartTable()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells;
    }

    static QStringList headings(const TransaksiScreen &shown)
    {
        QStringList texts;
        const QAbstractItemModel *model = shown.cartTable()->model();
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        return texts;
    }

    // The open "Hapus Barang" dialog after activating the row by Enter.
    CartLineDialog *openLine(int row)
    {
        page->cartTable()->setFocus();
        page->cartTable()->setCurrentIndex(page->cartTable()->model()->index(row, 0));
        QTest::keyClick(page->cartTable(), Qt::Key_Return);
        CartLineDialog *dialog = nullptr;
        waitFor([&] {
            dialog = openDialog<CartLineDialog>();
            return dialog != nullptr;
        });
        return dialog;
    }

    template <class Dialog> static Dialog *openDialog()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->isVisible()) return dialog;
        return nullptr;
    }

    std::vector<FakeServer::Request> posts(const std::string &path) const
    {
        return server->requestsTo("POST", "/api/v1/" + path);
    }

    QStringList receiptLines() const
    {
        QFile file(documents.filePath("bukti-transaksi.pdf"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return PdfReading(file.readAll()).allLines();
    }

    // The number each kind previews, and the one its booking answers: another PC took the preview.
    struct KindPath {
        std::string path;
        std::string preview;
        std::string booked;
    };
    const std::vector<KindPath> kindPaths = {{"add_items", "TS-0001", "TS-0002"},
                                             {"mutation_items", "MR-0001", "MR-0002"},
                                             {"take_items", "AR-0001", "AR-0002"},
                                             {"waste_items", "WR-0001", "WR-0002"}};
    QTemporaryDir documents;
    QStringList opened;
    // The page the helpers drive: one of the test's own (owned), or the one the main window shows.
    QPointer<TransaksiScreen> page;
    std::unique_ptr<TransaksiScreen> owned;
};
