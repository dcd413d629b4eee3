/*
 * Drives the transaction screen end to end against a scripted server: a kind is chosen, a cart
 * filled and booked, and the request bodies, the screen and the receipt text are compared with
 * fixed expectations. Each test opens the page with showPage, picks a kind by the position of its
 * card and adds lines as a user would, by scan, typing or addLine. Cart and invoice number live in
 * transactions(), outside the page, so they can be checked after the page is gone. Replies marked
 * to hang hold a request open until releaseHanging, which lets a test act in between.
 */
#include "support/fixed_clock.h"
#include "transaction/transaksi_fixture.h"

#include "pages/transaksi/ambilbarang_rusak_dialog.h"
#include "widgets/custom_button.h"
#include "widgets/picture_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

namespace
{

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TransaksiScreenTest : public TransaksiFixture
{
};

// Takes the four kinds through one and the same page in turn, so anything a kind leaves behind,
// such as cart lines or the old number, would show up in the round of the next.
TEST_F(TransaksiScreenTest, EachKindBooksItsCartOnItsOwnPathAndPrintsItsReceipt)
{
    // The order must match the cards, because the same index selects the row here and the card in
    // chooseKind. The number shown on opening and the number booked differ in each row, so a label
    // or receipt that used the earlier one would fail.
    const struct {
        std::string path;
        QString title;
        QString number;
        QString booked;
        QString kondisi;
        QStringList headings;
        QString receiptTitle;
    } kinds[] = {
        {"add_items",
         "Tambah Stock Toko",
         "TS-0001",
         "TS-0002",
         "-",
         {"No", "Kode", "Nama Barang", "Qty", "Satuan", "Jumlah"},
         "BUKTI TAMBAH STOCK BARANG"},
        {"mutation_items",
         "Mutasi Barang Rusak",
         "MR-0001",
         "MR-0002",
         "RUSAK",
         {"No", "Kode", "Nama Barang", "Qty", "Satuan", "Jumlah", "Kondisi"},
         "BUKTI BARANG RUSAK"},
        {"take_items",
         "Ambil Barang Rusak",
         "AR-0001",
         "AR-0002",
         "RUSAK",
         {"No", "Kode", "Nama Barang", "Qty", "Satuan", "Jumlah", "Kondisi"},
         "BUKTI AMBIL BARANG RUSAK"},
        {"waste_items",
         "Waste Barang Rusak",
         "WR-0001",
         "WR-0002",
         "RUSAK",
         {"No", "Kode", "Nama Barang", "Qty", "Satuan", "Jumlah", "Kondisi"},
         "BUKTI WASTE BARANG RUSAK"},
    };
    // Printed just after midnight: the receipt carries the day of printing.
    Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2026, 12, 15), QTime(0, 0, 5))));
    // The clock has to be in place before a receipt is printed, since the date and time lines
    // checked below come from it.
    showPage();
    QStringList captions;
    for (const PictureCard *card : page->selector()->cards()) {
        captions << card->text();
        EXPECT_TRUE(card->hasPicture()) << card->text().toStdString();
    }
    // Fixes the order of the cards, on which the positions passed to chooseKind depend in this and
    // the other tests.
    EXPECT_EQ(captions, (QStringList{"Tambah Stock Toko", "Mutasi Barang Rusak", "Ambil Barang Rusak",
                                     "Waste Barang Rusak"}));
    for (int index = 0; index < 4; ++index) {
        const auto &kind = kinds[index];
        SCOPED_TRACE(kind.path);
        chooseKind(index);
        // Requests are counted per path, so each kind starts at one here and stands at two after
        // its booking, when the next number has been fetched.
        EXPECT_EQ(server->requestsTo("GET", "/api/v1/" + kind.path + "/invoice").size(), 1u);
        EXPECT_EQ(page->titleLabel()->text(), kind.title);
        EXPECT_EQ(page->invoiceLabel()->text(), "No Transaksi : " + kind.number);
        // The first kind books no condition, which is why its body and receipt carry "-" where the
        // others carry RUSAK.
        EXPECT_EQ(page->kondisiDropdown()->isVisible(), index != 0);

        // Typed in lower case but expected as BON-7 in the body, so the upper-casing on the way to
        // the server is covered too.
        type(page->bonExtField(), "bon-7");
        addLine("8991001", "2");
        // The same barcode again makes a line of its own instead of raising the first to 3. The
        // two amounts are 2 x 2,500 = 5,000 and 1 x 2,500, which gives the 7,500 on the receipt.
        addLine("8991001", "1");
        ASSERT_EQ(cart(), (QStringList{"8991001x2", "8991001x1"}));
        EXPECT_EQ(headings(*page), kind.headings);
        QStringList firstRow = {"1", "8991001", "SABUN MANDI", "2", "PCS", "5,000", "RUSAK"};
        // The row is written for seven headings and cut to the kind's number of columns: with six
        // headings the trailing RUSAK drops off.
        firstRow = firstRow.mid(0, kind.headings.size());
        EXPECT_EQ(tableRow(*page, 0), firstRow);

        page->saveButton()->click();
        // Take-out alone asks for a destination before it sends. The dialog is accepted as it
        // opens, which means to the shop, so the body has the same supplier and action as the
        // other kinds.
        if (index == 2) {
            AmbilbarangRusakDialog *dialog = nullptr;
            // The condition assigns as well as tests: once waitFor succeeds, the opened dialog is
            // already in the variable.
            ASSERT_TRUE(waitFor([&] { return (dialog = openDialog<AmbilbarangRusakDialog>()) != nullptr; }));
            dialog->sendButton()->click();
        }
        ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
        // The list of opened documents is not cleared between the rounds, so after the kind at
        // index 2 it must hold 3 entries.
        ASSERT_TRUE(waitFor([&] { return opened.size() == index + 1; }));

        const auto sent = posts(kind.path);
        ASSERT_EQ(sent.size(), 1u);
        // The body is compared as text, so the order of the keys counts, and so does the fact that
        // quantity, price and amount are bare numbers without quotes or thousands separators.
        const std::string line =
            R"({"barcode":"8991001","qty":%Q,"harga_jual":2500,"kode_satuan":"PCS",)"
            R"("kondisi":"%K","jumlah":%J,"no_ext":"BON-7","alasan":"","kode_supplier":"-",)"
            R"("type_tindakan":"KIRIM TOKO"})";
        // Fills a fresh copy of the template on each call, so the second line does not start from
        // the values of the first. The arguments "2" and "5000" give "qty":2 and "jumlah":5000.
        const auto filled = [&](const char *qty, const char *amount) {
            QString text = QString::fromStdString(line);
            return text.replace("%Q", qty).replace("%K", kind.kondisi).replace("%J", amount).toStdString();
        };
        // The lines must be sent in the order they were added to the cart.
        EXPECT_EQ(sent[0].body,
                  R"({"detail_barang":[)" + filled("2", "5000") + "," + filled("1", "2500") + "]}");

        // Booked: an empty cart and "Bon Ext", the booked number shown, and the next number
        // fetched for the next cart of the kind.
        waitForNextNumber();
        EXPECT_TRUE(cart().isEmpty());
        EXPECT_EQ(page->bonExtField()->text(), "");
        EXPECT_EQ(page->bookedLabel()->text(), "Tersimpan : " + kind.booked);
        EXPECT_EQ(server->requestsTo("GET", "/api/v1/" + kind.path + "/invoice").size(), 2u);
        // The next round can choose its card only from the selector, so a page that does not go
        // back has to stop the test here.
        page->backButton()->click();
        ASSERT_TRUE(page->selector()->isVisible());

        const QStringList receipt = receiptLines();
        ASSERT_FALSE(receipt.isEmpty());
        EXPECT_EQ(receipt.first(), kind.receiptTitle);
        // These two lines follow the title. The number is the booked one, not the one shown while
        // the cart was being filled.
        EXPECT_EQ(receipt.mid(1, 2), (QStringList{"NOMOR : " + kind.booked, "TANGGAL : 15-12-2026"}));
        // Finds the first item by its whole text; the position then marks where the headings end.
        // A missing row gives -1, which the next check also catches.
        const qsizetype printedRow =
            receipt.indexOf("1 8991001 SABUN MANDI PCS 2 2,500 5,000 " + kind.kondisi);
        // Title, number and date take positions 0 to 2, so with at least one line of headings the
        // first item stands at 4 or later.
        ASSERT_GT(printedRow, 3) << receipt.join('\n').toStdString();
        // Headings may be spread over several lines, with the words of one heading apart. Joining,
        // splitting and sorting them checks that the right words are there without fixing how they
        // wrap.
        QStringList headingWords = receipt.mid(3, printedRow - 3).join(' ').split(' ');
        headingWords.sort();
        EXPECT_EQ(headingWords, (QStringList{"Barang", "Harga", "Jumlah", "Kirim", "Kode", "Kondisi", "Nama",
                                             "No", "Qty", "Satuan"}));
        EXPECT_TRUE(receipt.contains("2 8991001 SABUN MANDI PCS 1 2,500 2,500 " + kind.kondisi));
        EXPECT_TRUE(receipt.contains("Grand Total : 7,500"));
        EXPECT_TRUE(receipt.contains("Dibuat Oleh,"));
        EXPECT_TRUE(receipt.contains("KASIR1"));
        // The last line tells the two layouts apart: kinds with a condition end in the signature
        // line, the first kind in the time of printing.
        const bool signs = receipt.last().startsWith("Penerima:");
        EXPECT_EQ(signs, index != 0) << receipt.last().toStdString();
        // Five seconds past midnight is 12:00:05 on the twelve-hour clock, while the date is
        // already that of the new day.
        if (index == 0) {
            EXPECT_EQ(receipt.last(), "Print on : 15-12-2026 : 12:00:05");
        }
    }
}

// The cart carries over from one case to the next, so the cases depend on their order. The limit
// is inclusive: 7 + 5 = 12 of 12 is accepted, after which even 1 more is refused.
TEST_F(TransaksiScreenTest, TambahChecksInOrderAndCountsTheCartAgainstTheAvailableStock)
{
    showPage();
    chooseKind(1); // RETUR: shop stock 12 of 8991001
    // An empty toast stands for a line that is accepted. cartAfter is the whole cart after the
    // case, so a refused line must leave it as the case before did.
    const struct {
        QString qty;
        bool kondisi;
        QString toast;
        QStringList cartAfter;
    } cases[] = {
        {"3", false, "Kondisi Barang Wajib Dipilih", {}},
        {"", true, "Quantity Tidak Boleh 0", {}},
        {"0", true, "Quantity Tidak Boleh 0", {}},
        {"13", true, "Quantity Tidak Boleh Lebih Dari Quantity Tersedia", {}},
        {"7", true, "", {"8991001x7"}},
        // 7 already in the cart: 6 more would move 13 of 12.
        {"6", true, "Quantity Tidak Boleh Lebih Dari Quantity Tersedia", {"8991001x7"}},
        {"5", true, "", {"8991001x7", "8991001x5"}},
        {"1", true, "Quantity Tidak Boleh Lebih Dari Quantity Tersedia", {"8991001x7", "8991001x5"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.qty.toStdString());
        scan("8991001");
        // Stays at 12 even when 7 or 12 pieces are in the cart: the field shows the stock itself,
        // and lines already in the cart count only when another is added.
        EXPECT_EQ(page->qtyTersediaField()->text(), "12");
        EXPECT_EQ(page->hargaJualField()->text(), "2,500");
        // A scan that finds its item moves on to the quantity, so the user can type it at once.
        EXPECT_EQ(focused(), page->qtyField()->lineEdit());
        if (c.kondisi) choose(page->kondisiDropdown(), "RUSAK");
        type(page->qtyField(), c.qty);
        page->addButton()->click();
        if (!c.toast.isEmpty()) {
            EXPECT_TRUE(waitForToast(c.toast));
        } else {
            // After an accepted line the focus is back on the scan field, ready for the next
            // barcode.
            EXPECT_EQ(focused(), page->scanField()->lineEdit());
        }
        EXPECT_EQ(cart(), c.cartAfter);
    }
}

// Once the first line is in, the attempts that follow are each refused for a reason of their own,
// and the cart must go on holding just that line.
TEST_F(TransaksiScreenTest, LinesWithoutBarcodeOrWithOverflowingAmountsAreRefused)
{
    showPage();
    chooseKind(0);
    // A quantity of a thousand is stored by its digits.
    scan("8991002");
    // The separator belongs to the display: the field shows 1,000 while the cart keeps 1000 and
    // the amount 1,000 x 1,000 = 1000000.
    type(page->qtyField(), "1000");
    EXPECT_EQ(page->qtyField()->text(), "1,000");
    EXPECT_EQ(page->jumlahField()->text(), "1,000,000");
    page->addButton()->click();
    ASSERT_EQ(cart(), QStringList{"8991002x1000"});
    EXPECT_EQ(transactions().cart("ADD").lines()[0].jumlah, 1000000);

    // A price so big that the amount overflows.
    scan("8991002");
    // The price itself still fits into 64 bits, but ten times it is 9,999,999,999,999,999,990,
    // above the largest signed value of 9,223,372,036,854,775,807. The amount is then left blank
    // instead of showing a wrapped number.
    type(page->hargaJualField(), "999999999999999999");
    type(page->qtyField(), "10");
    EXPECT_EQ(page->jumlahField()->text(), "");
    // Enter in the quantity field adds the line just as the button does, so it has to pass the
    // same checks.
    QTest::keyClick(page->qtyField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitForToast("Jumlah Terlalu Besar"));
    EXPECT_EQ(cart(), QStringList{"8991002x1000"});

    // A barcode scanned into "Qty": refused, emptied, and the next scan goes to "Scan Barcode".
    type(page->qtyField(), "8991001000000");
    QTest::keyClick(page->qtyField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Lebih Dari 99,999"));
    EXPECT_EQ(page->qtyField()->text(), "");
    EXPECT_EQ(focused(), page->scanField()->lineEdit());
    EXPECT_EQ(cart(), QStringList{"8991002x1000"});

    // The entry starts with the separator because there is no barcode before it. Such an item can
    // be picked only from the list, and 1 of 9 is within stock, so the missing barcode is the one
    // reason left to refuse it.
    choose(page->itemDropdown(), " / TANPA BARCODE");
    EXPECT_EQ(page->qtyTersediaField()->text(), "9");
    type(page->qtyField(), "1");
    page->addButton()->click();
    EXPECT_TRUE(waitForToast("Barang Tidak Memiliki Barcode"));
    EXPECT_EQ(cart(), QStringList{"8991002x1000"});

    scan("0000");
    EXPECT_TRUE(waitForToast("Barcode Tidak Ditemukan"));
    // An unknown barcode keeps the focus where it is, so the next scan needs no click.
    EXPECT_EQ(focused(), page->scanField()->lineEdit());
}

// Both kinds must look items up in the list of damaged goods and measure quantities against it,
// not against the shop's stock.
TEST_F(TransaksiScreenTest, TakeAndWasteLookUpAndCheckTheDamagedGoods)
{
    showPage();
    const std::string damagedPath = "/api/v1/item/hancur-barang";
    // 3 pieces here against 12 in the shop, so the quantity on screen tells which list was used.
    const Reply damagedGoods =
        Reply::json(200, itemsamples::listOf({item("i1", "8991001", "SABUN MANDI", 3, 2500)}));
    for (int index : {2, 3}) {
        // Only the first round holds the list back; the second covers the usual order, with the
        // list there before the scan.
        if (index == 2) {
            // A scan before the damaged goods arrive is looked up when they do.
            Reply late = damagedGoods;
            // Set on the copy, so damagedGoods stays a reply that is answered at once and can be
            // put back below.
            late.hang = true;
            server->on("GET", damagedPath, late);
            chooseKind(index);
            QTest::keyClicks(page->scanField()->lineEdit(), "8991001");
            QTest::keyClick(page->scanField()->lineEdit(), Qt::Key_Return);
            // Still blank: the scan is waiting for the list and has not been turned down as
            // unknown.
            EXPECT_EQ(page->qtyTersediaField()->text(), "");
            // Put back before the release, since a later request for the list, such as that of the
            // next round, would otherwise hang as well.
            server->on("GET", damagedPath, damagedGoods);
            server->releaseHanging();
            EXPECT_TRUE(waitFor([&] { return page->qtyTersediaField()->text() == "3"; }));
        } else {
            chooseKind(index);
            waitForItemList();
        }
        scan("8991002"); // on the shop's shelves, never damaged
        EXPECT_TRUE(waitForToast("Barcode Tidak Ditemukan"));
        scan("8991001");
        EXPECT_EQ(page->qtyTersediaField()->text(), "3"); // the damaged quantity, not the shop's 12
        choose(page->kondisiDropdown(), "RUSAK");
        // 4 is more than the 3 damaged pieces but well within the shop's 12, so the refusal shows
        // which stock is counted.
        type(page->qtyField(), "4");
        page->addButton()->click();
        EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Lebih Dari Quantity Tersedia"));
        EXPECT_TRUE(cart().isEmpty());
        page->backButton()->click();
        ASSERT_TRUE(page->selector()->isVisible());
    }
}

// Two of the three lines are equal in every value. Removing or editing by content would hit both,
// so the chosen row has to decide.
TEST_F(TransaksiScreenTest, HapusAndEditActOnTheChosenOfTwoEqualLinesOnly)
{
    showPage();
    chooseKind(0);
    addLine("8991001", "2");
    addLine("8991001", "2");
    addLine("8991002", "1");
    ASSERT_EQ(cart(), (QStringList{"8991001x2", "8991001x2", "8991002x1"}));

    CartLineDialog *dialog = openLine(1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Hapus Barang");
    // A click beside the card does not close it.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog->isVisible());
    dialog->cancelButton()->click();
    // The dialog goes away through the event loop, so its absence has to be waited for before the
    // next one is opened.
    ASSERT_TRUE(waitFor([] { return openDialog<CartLineDialog>() == nullptr; }));
    EXPECT_EQ(cart().size(), 3);

    openLine(1)->removeButton()->click();
    ASSERT_TRUE(waitFor([&] { return cart().size() == 2; }));
    EXPECT_EQ(cart(), (QStringList{"8991001x2", "8991002x1"}));

    // Editing takes the line out of the cart and puts its values back into the entry fields. Until
    // it is added again it is in neither list nor booking.
    openLine(0)->editButton()->click();
    ASSERT_TRUE(waitFor([&] { return cart().size() == 1; }));
    EXPECT_EQ(cart(), QStringList{"8991002x1"});
    EXPECT_EQ(page->qtyField()->text(), "2");
    EXPECT_EQ(page->satuanField()->text(), "PCS");
    EXPECT_EQ(page->qtyTersediaField()->text(), "12");
    EXPECT_EQ(page->hargaJualField()->text(), "2,500");
    EXPECT_EQ(page->jumlahField()->text(), "5,000");
    EXPECT_EQ(page->itemDropdown()->shownText(), "8991001 / SABUN MANDI");
    type(page->qtyField(), "3");
    QTest::keyClick(page->qtyField()->lineEdit(), Qt::Key_Return);
    // The edited line is added like a new one and so comes last, behind the line that used to
    // follow it.
    EXPECT_EQ(cart(), (QStringList{"8991002x1", "8991001x3"}));
    // The amount is worked out anew from the changed quantity, 3 x 2,500, and not kept from the
    // line of 2.
    EXPECT_EQ(transactions().cart("ADD").lines()[1].jumlah, 7500);
}

// One page goes through several openings of the dialog. The number of requests sent is checked as
// a running total, so a dialog that sent when it should not would also upset the later counts.
TEST_F(TransaksiScreenTest, TakeOutDialogSendsNothingUnlessADestinationIsComplete)
{
    showPage();
    chooseKind(2);
    addLine("8991001", "1");
    // Presses save and waits for the dialog. An ASSERT cannot stand in a lambda that returns a
    // value, so a timeout is reported by EXPECT and null is returned.
    const auto openTakeOut = [&] {
        page->saveButton()->click();
        AmbilbarangRusakDialog *dialog = nullptr;
        EXPECT_TRUE(waitFor([&] { return (dialog = openDialog<AmbilbarangRusakDialog>()) != nullptr; }));
        return dialog;
    };

    // Dismissed by a click outside: nothing sent.
    AmbilbarangRusakDialog *dialog = openTakeOut();
    ASSERT_TRUE(dialog);
    // The dialog opens set to the shop, and the supplier choice stays hidden for as long as the
    // box is ticked.
    EXPECT_TRUE(dialog->toShopBox()->isChecked());
    EXPECT_FALSE(dialog->supplierArea()->isVisible());
    // Turns null when the dialog is destroyed, which makes its end visible; the plain pointer must
    // not be used from then on.
    QPointer<AmbilbarangRusakDialog> dismissed = dialog;
    // A click beside the card closes this dialog, while the same click leaves the one for a cart
    // line open.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(waitFor([&] { return dismissed.isNull(); }));
    QApplication::processEvents(); // "Simpan" learns of the dismissal

    // To a supplier without one: nothing sent, and the reason shown.
    dialog = openTakeOut();
    dialog->toShopBox()->click();
    EXPECT_TRUE(dialog->supplierArea()->isVisible());
    dialog->sendButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Pilih Supplier Tujuan"));
    // The cart must survive the refusal too, as the next opening sends this very line.
    EXPECT_TRUE(posts("take_items").empty());
    EXPECT_EQ(cart(), QStringList{"8991001x1"});

    // A supplier chosen, then the box ticked again: to the shop, with the remark.
    dialog = openTakeOut();
    type(dialog->keteranganField(), "pecah");
    dialog->toShopBox()->click();
    choose(dialog->supplierDropdown(), "SUP01 / PT MAJU");
    // Ticking the box again has to overrule the supplier chosen a moment before, so the line goes
    // out with "-" and KIRIM TOKO.
    dialog->toShopBox()->click();
    dialog->sendButton()->click();
    ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
    auto sent = posts("take_items");
    ASSERT_EQ(sent.size(), 1u);
    auto line = sent[0].json()["detail_barang"][0];
    // The remark typed as "pecah" is sent in capitals.
    EXPECT_EQ(line["alasan"], "PECAH");
    EXPECT_EQ(line["kode_supplier"], "-");
    EXPECT_EQ(line["type_tindakan"], "KIRIM TOKO");

    // To a supplier; the next take-out opens ticked, with an empty remark, and goes to the shop.
    ASSERT_TRUE(waitFor([&] { return !loading() && !page->selector()->isVisible(); }));
    addLine("8991001", "1");
    dialog = openTakeOut();
    // The page is the same as before, so this shows that the remark of the last take-out is not
    // carried over.
    EXPECT_EQ(dialog->keteranganField()->text(), "");
    dialog->toShopBox()->click();
    choose(dialog->supplierDropdown(), "SUP01 / PT MAJU");
    dialog->sendButton()->click();
    ASSERT_TRUE(waitFor([&] { return posts("take_items").size() == 2; }));
    line = posts("take_items")[1].json()["detail_barang"][0];
    EXPECT_EQ(line["kode_supplier"], "SUP01");
    EXPECT_EQ(line["type_tindakan"], "KIRIM SUPPLIER");

    ASSERT_TRUE(waitFor([&] { return !loading() && !page->selector()->isVisible(); }));
    addLine("8991001", "1");
    dialog = openTakeOut();
    // The last take-out went to a supplier, yet the dialog must open ticked again.
    EXPECT_TRUE(dialog->toShopBox()->isChecked());
    dialog->sendButton()->click();
    ASSERT_TRUE(waitFor([&] { return posts("take_items").size() == 3; }));
    line = posts("take_items")[2].json()["detail_barang"][0];
    EXPECT_EQ(line["kode_supplier"], "-");
    EXPECT_EQ(line["type_tindakan"], "KIRIM TOKO");
    EXPECT_TRUE(waitFor([&] { return opened.size() == 3; }));

    // The page closed under an open dialog: the dialog goes with it and nothing is sent.
    ASSERT_TRUE(waitFor([&] { return !loading() && !page->selector()->isVisible(); }));
    addLine("8991001", "1");
    const QPointer<AmbilbarangRusakDialog> left = openTakeOut();
    ASSERT_TRUE(left);
    // Destroys the page, so page must not be used after this; the checks that follow rely only on
    // the guard, the server and the global loading state.
    owned.reset();
    EXPECT_TRUE(waitFor([&] { return left.isNull(); }));
    // Still the three bookings made above: the fourth line was never sent.
    EXPECT_EQ(posts("take_items").size(), 3u);
    EXPECT_FALSE(loading());
}

TEST_F(TransaksiScreenTest, AFailedSubmissionKeepsTheCartForAnotherTry)
{
    showPage();
    chooseKind(1);
    addLine("8991001", "2");
    // Queued for one request: the first press gets the 400, and the second meets the usual reply
    // and goes through.
    server->enqueue("POST", "/api/v1/mutation_items", Reply::json(400, {{"message", "Stok Kurang"}}));
    page->saveButton()->click();
    EXPECT_TRUE(waitForToast("[ 400 ]   Stok Kurang"));
    ASSERT_TRUE(waitFor([] { return !loading(); }));
    // Cart, screen and number must all stay as they were, so that a second press can send the same
    // lines without anything being entered again.
    EXPECT_EQ(cart(), QStringList{"8991001x2"});
    EXPECT_FALSE(page->selector()->isVisible());
    EXPECT_EQ(transactions().invoice(), "MR-0001");
    // No booking, no receipt.
    EXPECT_TRUE(opened.isEmpty());

    page->saveButton()->click();
    ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
    // One refused request and one accepted, each counted once.
    EXPECT_EQ(posts("mutation_items").size(), 2u);
    EXPECT_TRUE(cart().isEmpty());
}

TEST_F(TransaksiScreenTest, ACartIsBookedOnceAlsoWhenSimpanIsPressedAgainOrTheReceiptFails)
{
    // The documents "folder" is a file: the receipt cannot be saved.
    QFile blocker(documents.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path that already belongs to a file cannot serve as a folder, so saving the receipt fails
    // on its own, without any change to the printing code.
    Platform::setDocumentsFolder(std::make_unique<platformfakes::FolderAt>(blocker.fileName()));

    showPage();
    chooseKind(0);
    addLine("8991001", "2");
    // The held reply keeps the first booking under way while save is pressed again, once by the
    // button and once by Ctrl+S.
    server->on("POST", "/api/v1/add_items",
               Reply{.status = 201, .body = R"({"message":"ok"})", .hang = true});
    page->saveButton()->click();
    // Waiting until the request has reached the server makes sure that the next presses fall
    // within a running booking.
    ASSERT_TRUE(waitFor([&] { return posts("add_items").size() == 1; }));
    page->saveButton()->click();
    QTest::keyClick(page->cartTable(), Qt::Key_S, Qt::ControlModifier);
    server->releaseHanging();

    EXPECT_TRUE(waitForToast("Gagal Menyimpan Dokumen bukti-transaksi.pdf"));
    ASSERT_TRUE(waitFor([] { return !loading(); }));
    EXPECT_EQ(posts("add_items").size(), 1u);
    // The server has booked the goods, so the cart is emptied although the receipt failed. Kept
    // lines would invite a second booking of the same goods.
    EXPECT_TRUE(cart().isEmpty());
    // The label takes its text from the message in the server's reply, which is "ok" in this test.
    EXPECT_EQ(page->bookedLabel()->text(), "Tersimpan : ok");
    EXPECT_TRUE(opened.isEmpty());
}

// Keys go to whatever widget has the focus, so each step works only if the one before left the
// focus in the right place. The ASSERTs on the focus stop the test where the chain breaks.
TEST_F(TransaksiScreenTest, TheWholeRoundGoesByKeyboardAlone)
{
    showPage();
    ASSERT_TRUE(
        waitFor([&] { return page->selector()->isAncestorOf(focused()) || focused() == page->selector(); }));
    // Tab to the first card, Enter chooses it.
    QTest::keyClick(focused(), Qt::Key_Tab);
    // The cast gives both sides of the comparison the same pointer type.
    ASSERT_EQ(focused(), static_cast<QWidget *>(page->selector()->cards().first()));
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !page->selector()->isVisible() && !loading(); }));
    ASSERT_EQ(focused(), page->scanField()->lineEdit());

    // Nothing is clicked or focused by the test here: Enter leads from the scan to the quantity
    // and from the quantity back to the scan.
    for (const char *barcode : {"8991001", "8991002"}) {
        QTest::keyClicks(focused(), barcode);
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), page->qtyField()->lineEdit());
        QTest::keyClicks(focused(), "3");
        QTest::keyClick(focused(), Qt::Key_Return);
        ASSERT_EQ(focused(), page->scanField()->lineEdit());
    }
    EXPECT_EQ(cart(), (QStringList{"8991001x3", "8991002x3"}));
    // The shortcut has to work from the scan field, where the focus rests after the last line.
    QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForToast("Tambah Stock Barang Berhasil"));
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(posts("add_items").size(), 1u);
    // The next number fetched, the next scan can come.
    waitForNextNumber();

    // Back by Enter on the focused back button; a kind with conditions loads them first, and the
    // scan field is ready once they are in.
    page->backButton()->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_TRUE(page->selector()->isVisible());
    // The digit keys choose a card by its position, so 2 opens the second kind.
    QTest::keyClick(focused(), Qt::Key_2);
    ASSERT_TRUE(waitFor([&] { return !page->selector()->isVisible() && !loading(); }));
    EXPECT_TRUE(waitFor([&] { return focused() == page->scanField()->lineEdit(); }));
}

// Closes the page twice in the middle of a request, first while a number is being fetched and then
// while a cart is being booked. Both replies must still be dealt with, and the loading overlay
// must go.
TEST_F(TransaksiScreenTest, ThePageClosedWhileTheServerHangsLeavesNoOverlayAndNoHalfBookedCart)
{
    showPage();
    server->on("GET", "/api/v1/add_items/invoice",
               Reply{.status = 200, .body = R"({"message":"TS-9"})", .hang = true});
    QTest::keyClick(page->selector(), Qt::Key_1);
    // The page may be closed only once the request is out; closed earlier, there would be no open
    // reply to test.
    ASSERT_TRUE(waitFor([&] { return server->requestsTo("GET", "/api/v1/add_items/invoice").size() == 1; }));
    owned.reset();
    server->releaseHanging();
    // The late number is stored although no page is left to show it.
    ASSERT_TRUE(waitFor([] { return transactions().invoice() == "TS-9" && !loading(); }));

    // A booking answered after the page has gone still empties the cart.
    server->on("GET", "/api/v1/add_items/invoice", Reply::json(200, {{"message", "TS-0001"}}));
    showPage();
    chooseKind(0);
    addLine("8991001", "1");
    server->on("POST", "/api/v1/add_items",
               Reply{.status = 201, .body = R"({"message":"ok"})", .hang = true});
    page->saveButton()->click();
    ASSERT_TRUE(waitFor([&] { return posts("add_items").size() == 1; }));
    owned.reset();
    server->releaseHanging();
    ASSERT_TRUE(waitFor([] { return transactions().cart("ADD").empty() && !loading(); }));
    // The number that was just used must not stay behind with the emptied cart.
    EXPECT_EQ(transactions().invoice(), "");
    // The receipt is still produced and opened without the page.
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
}

} // namespace
