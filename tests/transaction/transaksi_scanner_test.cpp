// The transaction page as a shop uses it: inside the main window, opened by Ctrl+9, driven by the
// keyboard and by scanner bursts that type into whatever has the focus.
#include "transaction/transaksi_fixture.h"

#include "pages/transaksi/ambilbarang_rusak_dialog.h"

#include "core/theme.h"
#include "utility/constant.h"
#include "utility/quantity_limit.h"
#include "widgets/custom_button.h"

#include <QLabel>
#include <QToolButton>

namespace
{

class TransaksiScannerTest : public TransaksiFixture
{
protected:
    void SetUp() override
    {
        TransaksiFixture::SetUp();
        // One item sold below zero.
        server->on("GET", "/api/v1/item",
                   Reply::json(200, itemsamples::listOf({item("i1", "8991001", "SABUN MANDI", 12, 2500),
                                                         item("i2", "8991002", "SIKAT GIGI", 5, 1000),
                                                         item("i4", "8991004", "PASTA GIGI", -4, 3000)})));
        server->on("GET", "/api/v1/item/hancur-barang",
                   Reply::json(200, itemsamples::listOf({item("i1", "8991001", "SABUN MANDI", 3, 2500),
                                                         item("i2", "8991002", "SIKAT GIGI", 2, 1000)})));
    }

    // Presses the kind's number key where the focus is, as a user does on the selector.
    void pressKind(int index)
    {
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(Qt::Key_1 + index));
    }

    // Waits until a scan of this item has been looked up: its stock is shown and "Qty" waits.
    ::testing::AssertionResult lookedUp(const QString &stock)
    {
        if (waitFor([&] {
                return page->qtyTersediaField()->text() == stock && focused() == page->qtyField()->lineEdit();
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "stock shown " << page->qtyTersediaField()->text().toStdString() << ", scan field "
               << page->scanField()->text().toStdString() << ", Bon Ext "
               << page->bonExtField()->text().toStdString() << ", focus on "
               << (focused() ? focused()->metaObject()->className() : "nothing") << " "
               << (focused() && focused()->parentWidget()
                       ? focused()->parentWidget()->objectName().toStdString()
                       : "")
               << ", toasts " << toasts().join(", ").toStdString();
    }
};

TEST_F(TransaksiScannerTest, TheFirstScanAfterChoosingAKindLandsInScanBarcodeOnAFreshPage)
{
    startLoggedIn();
    // Each kind waits for its own lists: the shop's items or the damaged goods, and the conditions
    // (under the overlay) for every kind but adding stock.
    for (int index = 0; index < int(TransaksiKind::all().size()); ++index) {
        SCOPED_TRACE(TransaksiKind::all()[size_t(index)].code.toStdString());
        // A freshly opened page each time: its fields are shown for the first time.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1, Qt::ControlModifier);
        openByKeyboard();
        // The kind's key and the scan at once, before the number or any list has arrived.
        pressKind(index);
        scanBurst("8991001");
        ASSERT_TRUE(lookedUp(TransaksiKind::all()[size_t(index)].fromDamagedGoods ? "3" : "12"));
        EXPECT_EQ(page->kind(), &TransaksiKind::all()[size_t(index)]);
        EXPECT_EQ(page->bonExtField()->text(), "");
        EXPECT_EQ(page->scanField()->text(), "");
        EXPECT_TRUE(toasts().isEmpty()) << toasts().join(", ").toStdString();
    }
}

TEST_F(TransaksiScannerTest, AScanIntoQtyIsNeverBookedAsAQuantity)
{
    openByKeyboard();
    pressKind(0);
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));

    // Scan, then the next scan before a quantity is typed; and a 13-digit number typed into "Qty".
    for (const QString &second : {QString("8991002"), QString("8990001000003")}) {
        SCOPED_TRACE(second.toStdString());
        scanBurst("8991001");
        ASSERT_TRUE(lookedUp("12"));
        scanBurst(second);
        EXPECT_TRUE(waitForToast(QuantityLimit::exceededMessage));
        EXPECT_TRUE(cart().isEmpty());
        EXPECT_EQ(page->qtyField()->text(), "");
        EXPECT_EQ(focused(), page->scanField()->lineEdit());
    }
    // The limit itself is a quantity; the next scan goes where it belongs.
    scanBurst("8991001");
    ASSERT_TRUE(lookedUp("12"));
    QTest::keyClicks(focused(), "99999");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(cart(), QStringList{"8991001x99999"});
    EXPECT_EQ(focused(), page->scanField()->lineEdit());
    // An item looked up but not added is not left on the fresh form after the booking.
    scanBurst("8991002");
    ASSERT_TRUE(lookedUp("5"));
    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return posts("add_items").size() == 1; }));
    EXPECT_EQ(posts("add_items")[0].json()["detail_barang"].size(), 1u);
    EXPECT_EQ(posts("add_items")[0].json()["detail_barang"][0]["qty"], 99999);
    ASSERT_TRUE(waitFor([&] { return !page->bookedLabel()->text().isEmpty() && !loading(); }));
    EXPECT_EQ(page->qtyTersediaField()->text(), "");
    EXPECT_EQ(page->hargaJualField()->text(), "");
    EXPECT_EQ(focused(), page->scanField()->lineEdit());
}

TEST_F(TransaksiScannerTest, AScanIntoAnOpenDialogIsLookedUpWhenItCloses)
{
    openByKeyboard();
    pressKind(0);
    scanBurst("8991001");
    ASSERT_TRUE(lookedUp("12"));
    QTest::keyClicks(focused(), "2");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(cart(), QStringList{"8991001x2"});

    CartLineDialog *dialog = openLine(0);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->isAncestorOf(focused()) || focused() == dialog);
    // The scan's Enter presses none of the dialog's buttons.
    scanBurst("8991002");
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(cart(), QStringList{"8991001x2"});

    QTest::keyClick(focused(), Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return openDialog<CartLineDialog>() == nullptr; }));
    ASSERT_TRUE(lookedUp("5"));
    EXPECT_EQ(page->itemDropdown()->shownText(), "8991002 / SIKAT GIGI");
    EXPECT_EQ(cart(), QStringList{"8991001x2"});

    // A scan while the focus rests on a button is a scan too, not a press of that button.
    page->saveButton()->setFocus();
    scanBurst("8991001");
    ASSERT_TRUE(lookedUp("12"));
    EXPECT_TRUE(posts("add_items").empty());
}

TEST_F(TransaksiScannerTest, KeysTypedWhileTheItemListLoadsAreNotLost)
{
    startLoggedIn();
    Reply late = Reply::json(200, itemsamples::listOf({item("i1", "8991001", "SABUN MANDI", 12, 2500)}));
    late.hang = true;
    server->on("GET", "/api/v1/item", late);
    pressCtrl9();
    ASSERT_TRUE(waitFor([&] { return server->requestsTo("GET", "/api/v1/item").size() == 1 && loading(); }));
    // The kind's key and a scan, typed while the list is on its way.
    pressKind(0);
    scanBurst("8991001");
    EXPECT_TRUE(server->requestsTo("GET", "/api/v1/add_items/invoice").empty());
    server->releaseHanging();
    ASSERT_TRUE(lookedUp("12"));
    EXPECT_EQ(page->kind(), &TransaksiKind::all()[0]);
    EXPECT_EQ(page->bonExtField()->text(), "");
}

TEST_F(TransaksiScannerTest, TheCartShowsItsTotalsKeepsItsConditionAndOutlivesThePage)
{
    openByKeyboard();
    pressKind(1); // RETUR: a condition per line
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));
    choose(page->kondisiDropdown(), "RUSAK");
    EXPECT_EQ(focused(), page->scanField()->lineEdit());
    // The condition chosen once serves the next lines of the kind.
    const struct {
        QString barcode;
        QString stock;
        QString qty;
    } lines[] = {{"8991001", "12", "3"}, {"8991002", "5", "2"}, {"8991001", "12", "4"}};
    for (const auto &line : lines) {
        scanBurst(line.barcode);
        ASSERT_TRUE(lookedUp(line.stock));
        QTest::keyClicks(focused(), line.qty);
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), page->scanField()->lineEdit()) << toasts().join(", ").toStdString();
    }
    EXPECT_EQ(cart(), (QStringList{"8991001x3", "8991002x2", "8991001x4"}));
    EXPECT_EQ(page->kondisiDropdown()->shownText(), "RUSAK");
    EXPECT_EQ(page->cartTotalsLabel()->text(),
              "Jumlah Baris : 3     Total Qty : 9     Total Jumlah : 19,500");

    // Leaving by Ctrl+1 and coming back: the kind's cart is there again when it is chosen.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_1, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return page.isNull(); }));
    openByKeyboard();
    pressKind(0);
    ASSERT_TRUE(waitFor([&] { return page->kind() == &TransaksiKind::all()[0] && !loading(); }));
    EXPECT_TRUE(cart().isEmpty());
    page->backButton()->click();
    pressKind(1);
    ASSERT_TRUE(waitFor([&] { return page->kind() == &TransaksiKind::all()[1] && !loading(); }));
    EXPECT_EQ(cart(), (QStringList{"8991001x3", "8991002x2", "8991001x4"}));
    EXPECT_EQ(page->cartTable()->model()->rowCount(), 3);
    EXPECT_EQ(page->cartTotalsLabel()->text(),
              "Jumlah Baris : 3     Total Qty : 9     Total Jumlah : 19,500");

    // Enter on the focused "Simpan" books it.
    page->saveButton()->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return posts("mutation_items").size() == 1; }));
    waitForNextNumber();
    EXPECT_TRUE(cart().isEmpty());
    EXPECT_EQ(page->cartTotalsLabel()->text(), "Jumlah Baris : 0     Total Qty : 0     Total Jumlah : 0");
}

TEST_F(TransaksiScannerTest, TheCartScrollsToItsNewestLine)
{
    openByKeyboard();
    pressKind(0);
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));
    for (int line = 0; line < 30; ++line) {
        scanBurst("8991002");
        ASSERT_TRUE(lookedUp("5"));
        QTest::keyClicks(focused(), "1");
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    ASSERT_EQ(cart().size(), 30);
    QTableView *table = page->cartTable();
    const QModelIndex newest = table->model()->index(29, 0);
    EXPECT_TRUE(table->viewport()->rect().intersects(table->visualRect(newest)));
    EXPECT_FALSE(table->viewport()->rect().intersects(table->visualRect(table->model()->index(0, 0))));
}

TEST_F(TransaksiScannerTest, ANegativeStockIsShownAsNegativeInRed)
{
    openByKeyboard();
    pressKind(0);
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));
    scanBurst("8991004");
    ASSERT_TRUE(lookedUp("-4"));
    QLineEdit *shown = page->qtyTersediaField()->lineEdit();
    shown->ensurePolished();
    EXPECT_EQ(shown->palette().color(QPalette::Disabled, QPalette::Text), Constant::red());
    QTest::keyClicks(focused(), "2");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(cart(), QStringList{"8991004x2"}); // adding stock is not bound by it

    scanBurst("8991001");
    ASSERT_TRUE(lookedUp("12"));
    EXPECT_NE(shown->palette().color(QPalette::Disabled, QPalette::Text), Constant::red());
}

TEST_F(TransaksiScannerTest, EnterInTheTakeOutRemarkDoesNotSendTheCart)
{
    openByKeyboard();
    pressKind(2); // TAKE: "Simpan" asks where the goods go, with a remark
    ASSERT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit() && !loading(); }));
    choose(page->kondisiDropdown(), "RUSAK");
    scanBurst("8991001");
    ASSERT_TRUE(lookedUp("3"));
    QTest::keyClicks(focused(), "1");
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(cart(), QStringList{"8991001x1"});

    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    AmbilbarangRusakDialog *dialog = nullptr;
    ASSERT_TRUE(waitFor([&] { return (dialog = openDialog<AmbilbarangRusakDialog>()) != nullptr; }));
    ASSERT_EQ(focused(), dialog->keteranganField()->lineEdit());
    // A remark typed by a person and ended by Enter, and a scan while the remark has the focus,
    // also after the focus has been on the button: neither sends the cart, and the scan is taken
    // back out of the remark.
    const int personsKeyGapMs = 60;
    QTest::keyClicks(focused(), "pecah", Qt::NoModifier, personsKeyGapMs);
    QTest::keyClick(focused(), Qt::Key_Return, Qt::NoModifier, personsKeyGapMs);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), dialog->sendButton());
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), dialog->keteranganField()->lineEdit());
    scanBurst("8991002");
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(focused(), dialog->keteranganField()->lineEdit());
    EXPECT_TRUE(posts("take_items").empty());
    EXPECT_EQ(cart(), QStringList{"8991001x1"});
    EXPECT_EQ(dialog->keteranganField()->text(), "PECAH");

    // Only Enter on the button itself sends; the scan is looked up after the dialog.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), dialog->sendButton());
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return posts("take_items").size() == 1; }));
    const auto line = posts("take_items")[0].json()["detail_barang"][0];
    EXPECT_EQ(line["alasan"], "PECAH");
    EXPECT_EQ(line["type_tindakan"], "KIRIM TOKO");
    ASSERT_TRUE(lookedUp("2"));
    EXPECT_EQ(page->itemDropdown()->shownText(), "8991002 / SIKAT GIGI");
}

} // namespace
