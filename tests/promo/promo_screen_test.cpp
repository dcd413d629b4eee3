/*
 * Drives the promotion entry page and its side sheet through their widgets, with a fake server
 * behind them and the day fixed by the fixture. A test opens the page, picks a kind of promotion,
 * fills the form and the two carts, saves, and then checks the JSON that was sent or the toast
 * that refused it. The carts live in the item provider and not in the page, so a test may fill
 * them through the sheet or directly, and they survive a change of page. The page must be opened
 * first, because that loads the items which the sheet and the tests use. Sheets and replies finish
 * later, so tests wait for them instead of checking at once.
 */
#include "promo_page_fixture.h"

#include "pages/master/add_promo_screen.h"
#include "pages/master/promo_screen.h"
#include "pages/page_slots.h"
#include "provider/promo_provider.h"
#include "widgets/confirmation_dialog.h"
#include "widgets/custom_button.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_form_field.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/record_table_view.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace
{

// The drop-down shows an item as barcode, slash and name, and these texts must match it exactly to
// be chosen or compared.
const QString soapText = QStringLiteral("89910000125 / SABUN MANDI");
const QString towelText = QStringLiteral("89910000126 / HANDUK");

class PromoScreenTest : public PromoPageFixture
{
protected:
    // Returns a reference to a page that the fixture's page pointer owns, so a second call or
    // page.reset() leaves the earlier reference dangling. An empty type stops at the two cards
    // from which the kind is chosen.
    PromoScreen &openEntry(const QString &type)
    {
        page.reset(createSlotPage(19));
        auto *screen = qobject_cast<PromoScreen *>(page.get());
        // EXPECT is used because a fatal ASSERT contains a plain return, which does not compile in
        // a function that returns a value.
        EXPECT_TRUE(screen);
        screen->resize(1200, 700);
        screen->show();
        // Tests take items by index from this list, so both must have arrived before the page is
        // handed over.
        EXPECT_TRUE(waitFor([] { return items().list().size() == 2 && !loading(); }));
        EXPECT_TRUE(screen->barangCard()->isVisible());
        if (!type.isEmpty())
            (type == PromoScreen::barang ? screen->barangCard() : screen->potonganCard())->click();
        return *screen;
    }

    // Adds through the side sheet: a reference item with `qty`, or a gift when `qty` is empty.
    static void addThroughSheet(CustomButton *plus, const QString &itemText, const QString &qty)
    {
        // A failed ASSERT in here leaves this helper but not the test that called it. The wait at
        // the end keeps the next call from starting while this sheet is still open.
        plus->click();
        auto *sheet = waitForSheet<AddPromoScreen>();
        ASSERT_TRUE(sheet);
        choose(sheet->itemDropdown(), itemText);
        if (sheet->quantityField()) type(sheet->quantityField(), qty);
        sheet->saveButton()->click();
        EXPECT_TRUE(waitFor([] { return openSheets() == 0; }));
    }

    // The date is put straight into the line edit, past the calendar, so a caller can give any
    // text. The form expects day-month-year.
    static void fill(PromoScreen &screen, const QString &deskripsi, const QString &date, const QString &kuota,
                     const QString &batasKuota)
    {
        type(screen.deskripsiField(), deskripsi);
        screen.batasPromoField()->lineEdit()->setText(date);
        type(screen.kuotaField(), kuota);
        type(screen.batasKuotaField(), batasKuota);
    }

    // Reads the text the table displays, which is formatted: a price of 10000 comes back as
    // "10,000".
    static QString cell(RecordTableView *table, int row, int column)
    {
        return table->model()->index(row, column).data().toString();
    }
};

TEST_F(PromoScreenTest, AGiftPromotionSendsTheTwelveKeysAndNoPriceCut)
{
    server->on("POST", "/api/v1/promos", Reply::json(201, {{"message", "ok"}}));
    PromoScreen &screen = openEntry(PromoScreen::potongan);
    // The value is left behind on purpose. Going back and choosing the gift kind must drop it,
    // which the null value_promo in the sent JSON proves.
    type(screen.nilaiField(), "5000"); // typed for a price cut, then the type changes
    screen.backButton()->click();
    screen.barangCard()->click();

    addThroughSheet(screen.addAcuanButton(), soapText, "2");
    addThroughSheet(screen.addHadiahButton(), towelText, {});
    EXPECT_EQ(cell(screen.acuanTable(), 0, 1), "89910000125");
    EXPECT_EQ(cell(screen.acuanTable(), 0, 4), "10,000");
    EXPECT_EQ(cell(screen.acuanTable(), 0, 5), "2");
    EXPECT_EQ(cell(screen.hadiahTable(), 0, 2), "HANDUK");
    fill(screen, "beli 2 gratis handuk", "31-12-2023", "1500", "2000");
    EXPECT_EQ(screen.kuotaField()->text(), "1,500");
    screen.saveButton()->click();

    ASSERT_TRUE(waitForToast("Tambah Promo Berhasil"));
    const auto posts = server->requestsTo("POST", "/api/v1/promos");
    ASSERT_EQ(posts.size(), 1u);
    // Both lists use the key barcode but fill it differently: the reference line carries the item
    // code 00125, the gift line the real barcode 89910000126. A new promotion goes out with "-" as
    // its code and as not active, the description is upper-cased, and the quota shown as "1,500"
    // is sent as the number 1500.
    const Json expected = Json::parse(R"({"kode_promo":"-","deskripsi":"BELI 2 GRATIS HANDUK","quantity":1,
        "is_active":false,"type":"Barang","type_promo":"Rp","value_promo":null,"kuota":1500,"batas_kuota":2000,
        "berlaku_promo":"2023-12-31","list_barang":[{"barcode":"00125","qty":2}],
        "list_hadiah":[{"barcode":"89910000126"}]})");
    EXPECT_EQ(posts[0].json().dump(), expected.dump());

    // A successful save returns the page to the choice of kind and empties the carts and the form,
    // so nothing carries over into the next promotion.
    EXPECT_EQ(screen.type(), "");
    EXPECT_TRUE(screen.barangCard()->isVisible());
    EXPECT_TRUE(items().cartPromo().empty());
    EXPECT_TRUE(items().cartHadiah().empty());
    EXPECT_EQ(screen.deskripsiField()->text(), "");
    EXPECT_EQ(screen.batasPromoField()->lineEdit()->text(), "");
}

TEST_F(PromoScreenTest, SimpanChecksInOrderAndSendsOnlyWhenAllPass)
{
    server->on("POST", "/api/v1/promos", Reply::json(201, {{"message", "ok"}}));
    PromoScreen &screen = openEntry(PromoScreen::potongan);
    const BarangModel soap = items().list()[0];
    // One attempt to save: the change made to the form before it, and the toast that must refuse
    // it.
    struct Step {
        std::function<void()> change;
        QString toast;
    };
    // The steps build on each other. Each leaves the earlier corrections in place, so the toast
    // names the first check that still fails, and moving a step breaks those after it. Among the
    // dates, 31-02-2031 does not exist, 2031-12-31 has the wrong order and 02-07-2023 is the day
    // before the fixed one. 03-07-2023, the day itself, passes, and the refusal moves on to the
    // description.
    const std::vector<Step> steps = {
        {[] {}, "Batas Kuota Tidak Boleh Kosong / 0"},
        {[&] { type(screen.batasKuotaField(), "0"); }, "Batas Kuota Tidak Boleh Kosong / 0"},
        {[&] { type(screen.batasKuotaField(), "2000"); }, "Tanggal Batas Promo Tidak Boleh Kosong"},
        {[&] { screen.batasPromoField()->lineEdit()->setText("31-02-2031"); },
         "Tanggal Batas Promo Tidak Valid"},
        {[&] { screen.batasPromoField()->lineEdit()->setText("2031-12-31"); },
         "Tanggal Batas Promo Tidak Valid"},
        {[&] { screen.batasPromoField()->lineEdit()->setText("02-07-2023"); },
         "Tanggal Batas Promo Tidak Valid"},
        {[&] { screen.batasPromoField()->lineEdit()->setText("03-07-2023"); },
         "Deskripsi Tidak Boleh Kosong"},
        {[&] { type(screen.deskripsiField(), "DISKON"); }, "Kuota Tidak Boleh Kosong / 0"},
        {[&] { type(screen.kuotaField(), "000"); }, "Kuota Tidak Boleh Kosong / 0"},
        {[&] { type(screen.kuotaField(), "-5"); }, "Barang Acuan Tidak Boleh Kosong / 0"},
        {[&] {
             // Goes straight into the provider's cart; the page reads the same cart when it saves,
             // so the sheet is not needed here.
             items().addCartPromo({soap, 1}, false);
         },
         "Nilai Hadiah Tidak Boleh Kosong"},
        {[&] {
             // The limit of 100 belongs to the percent kind, so the kind is chosen before 150 is
             // typed.
             choose(screen.typePotonganDropdown(), "Persen");
             type(screen.nilaiField(), "150");
         },
         "Nilai Persen Maksimal 100"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.toast.toStdString());
        step.change();
        screen.saveButton()->click();
        // Looks at the newest toast instead of searching them all. Neighbouring steps expect the
        // same text, and an older toast would satisfy a search even if this save had shown none.
        EXPECT_EQ(toasts().value(toasts().size() - 1), step.toast);
    }
    // The minus of "-5" was dropped on entry, which is why that step got past the quota check with
    // 5.
    EXPECT_EQ(screen.kuotaField()->text(), "5");
    EXPECT_TRUE(server->requestsTo("POST", "/api/v1/promos").empty());

    // 100 itself is allowed. Enter in the value field saves just as the button does.
    type(screen.nilaiField(), "100");
    QTest::keyClick(screen.nilaiField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitForToast("Tambah Promo Berhasil"));
    const Json sent = server->requestsTo("POST", "/api/v1/promos").at(0).json();
    EXPECT_EQ(sent["type"], "Potongan");
    EXPECT_EQ(sent["type_promo"], "Persen");
    EXPECT_EQ(sent["value_promo"], 100);
    EXPECT_EQ(sent["kuota"], 5);
    EXPECT_EQ(sent["berlaku_promo"], "2023-07-03");
    EXPECT_EQ(sent["list_hadiah"], Json::array());
}

TEST_F(PromoScreenTest, ARefusedSaveKeepsTheEntryForAnotherTry)
{
    server->on("POST", "/api/v1/promos", Reply::json(500, {{"message", "Database mati"}}));
    PromoScreen &screen = openEntry(PromoScreen::barang);
    items().addCartPromo({items().list()[0], 1}, false);
    items().addCartHadiah(items().list()[1]);
    fill(screen, "PAKET", "31-12-2023", "10", "20");
    screen.saveButton()->click();
    ASSERT_TRUE(waitForToast("Gagal Menambahkan data Promo"));
    // A refusal gives two toasts: this one with the server's status and message, and the page's
    // own, waited for above.
    EXPECT_TRUE(toasts().contains("[ 500 ]   Database mati"));
    // Kind, cart and text must all remain, so that the user can press save again without entering
    // anything twice.
    EXPECT_EQ(screen.type(), PromoScreen::barang);
    EXPECT_EQ(items().cartPromo().size(), 1u);
    EXPECT_EQ(screen.deskripsiField()->text(), "PAKET");
    EXPECT_FALSE(loading());
}

TEST_F(PromoScreenTest, TheSheetRefusesAZeroQuantityAndReplacesAnItemAlreadyInTheCart)
{
    PromoScreen &screen = openEntry(PromoScreen::barang);
    screen.addAcuanButton()->click();
    auto *sheet = waitForSheet<AddPromoScreen>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "Tambah Data Barang Acuan");
    // No item has been chosen yet, and the missing item is reported although the quantity is empty
    // too.
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Mohon Pilih Barang"));

    // The sheet opens in the drop-down; a scanner types the barcode there and ends with Enter.
    ASSERT_TRUE(waitFor([&] { return sheet->window()->focusWidget() == sheet->itemDropdown(); }));
    QTest::keyClicks(sheet->window()->focusWidget(), "89910000126");
    ASSERT_TRUE(waitFor([&] { return sheet->itemDropdown()->openedMenu(); }));
    QTest::keyClick(sheet->itemDropdown()->openedMenu()->searchBox(), Qt::Key_Return);
    EXPECT_EQ(sheet->itemDropdown()->shownText(), towelText);

    // The field drops the minus, so a negative quantity cannot be typed. Zero can be, and is
    // refused on saving.
    type(sheet->quantityField(), "-5");
    EXPECT_EQ(sheet->quantityField()->text(), "5");
    type(sheet->quantityField(), "0");
    sheet->saveButton()->click();
    EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Kosong / 0"));
    sheet->quantityField()->setText("");
    sheet->saveButton()->click();
    EXPECT_EQ(openSheets(), 1); // an empty quantity adds nothing
    EXPECT_TRUE(items().cartPromo().empty());

    type(sheet->quantityField(), "3");
    QTest::keyClick(sheet->quantityField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return openSheets() == 0; }));
    // The towel is already in the cart with 3. Adding it again with 7 leaves one line of 7, not
    // two lines and not a sum of 10.
    addThroughSheet(screen.addAcuanButton(), towelText, "7");
    ASSERT_EQ(items().cartPromo().size(), 1u);
    EXPECT_EQ(items().cartPromo()[0].qty, 7);
}

TEST_F(PromoScreenTest, AScannedItemStaysWhenItsQuantityIsTyped)
{
    openEntry(PromoScreen::barang).addAcuanButton()->click();
    auto *sheet = waitForSheet<AddPromoScreen>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([&] { return sheet->window()->focusWidget() == sheet->itemDropdown(); }));
    // A scanner's burst, then the quantity typed wherever the focus went. "12" is in both
    // barcodes: typed into the drop-down, it would choose the first item.
    QTest::keyClicks(sheet->window()->focusWidget(), "89910000126");
    ASSERT_TRUE(waitFor([&] { return sheet->itemDropdown()->openedMenu(); }));
    QTest::keyClick(sheet->itemDropdown()->openedMenu()->searchBox(), Qt::Key_Return);
    EXPECT_EQ(sheet->itemDropdown()->shownText(), towelText);
    // Choosing an item moves the focus on to the quantity, though not necessarily at once. The
    // digits must not be typed before that, since they go to whichever widget has the focus.
    ASSERT_TRUE(
        waitFor([&] { return sheet->window()->focusWidget() == sheet->quantityField()->lineEdit(); }));
    QTest::keyClicks(sheet->window()->focusWidget(), "12");
    QTest::keyClick(sheet->window()->focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return openSheets() == 0; }));
    ASSERT_EQ(items().cartPromo().size(), 1u);
    EXPECT_EQ(items().cartPromo()[0].barangModel.barcode, "89910000126");
    EXPECT_EQ(items().cartPromo()[0].qty, 12);
}

TEST_F(PromoScreenTest, QuantitiesAndQuotasAboveTheLimitAreEmptiedAndNotSent)
{
    const QString limitMessage = QStringLiteral("Quantity Tidak Boleh Lebih Dari 99,999");
    server->on("POST", "/api/v1/promos", Reply::json(201, {{"message", "ok"}}));
    PromoScreen &screen = openEntry(PromoScreen::barang);
    screen.addAcuanButton()->click();
    auto *sheet = waitForSheet<AddPromoScreen>();
    ASSERT_TRUE(sheet);
    choose(sheet->itemDropdown(), soapText);
    // A barcode scanned into the quantity field. It is far above 99,999 and does not fit in 32
    // bits either, so the limit has to be checked before the number is narrowed. The field is
    // emptied, the sheet stays open and the cart gets nothing.
    type(sheet->quantityField(), "8991234567890");
    QTest::keyClick(sheet->quantityField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitForToast(limitMessage));
    EXPECT_TRUE(sheet->quantityField()->text().isEmpty());
    EXPECT_EQ(openSheets(), 1);
    EXPECT_TRUE(items().cartPromo().empty());
    // The limit itself is allowed: 99,999 is accepted and later sent unchanged.
    type(sheet->quantityField(), "99999");
    QTest::keyClick(sheet->quantityField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return openSheets() == 0; }));
    addThroughSheet(screen.addHadiahButton(), towelText, "");

    // Pairs each quota field with a text it must accept. One is written plain and the other with a
    // comma, and both have to be sent as 99999.
    const struct {
        CustomFormField *field;
        const char *kept;
    } quotas[] = {{screen.kuotaField(), "99999"}, {screen.batasKuotaField(), "99,999"}};
    // Both quotas start at 100000, one over the limit. The first save empties only kuota, which
    // the loop then fills with an accepted value; the second save reaches batasKuota. The array
    // must therefore follow the order in which the page checks the limits.
    fill(screen, "PROMO", "03-07-2023", "100000", "100000");
    for (const auto &quota : quotas) {
        screen.saveButton()->click();
        EXPECT_EQ(toasts().value(toasts().size() - 1), limitMessage);
        EXPECT_TRUE(quota.field->text().isEmpty());
        EXPECT_TRUE(server->requestsTo("POST", "/api/v1/promos").empty());
        type(quota.field, quota.kept);
    }
    screen.saveButton()->click();
    ASSERT_TRUE(waitForToast("Tambah Promo Berhasil"));
    const Json sent = server->requestsTo("POST", "/api/v1/promos").at(0).json();
    EXPECT_EQ(sent["kuota"], 99999);
    EXPECT_EQ(sent["batas_kuota"], 99999);
    EXPECT_EQ(sent["list_barang"][0]["qty"], 99999);
}

TEST_F(PromoScreenTest, APriceCutTakesOneReferenceItemAndTheLineDialogEditsAndRemoves)
{
    PromoScreen &screen = openEntry(PromoScreen::potongan);
    EXPECT_FALSE(screen.addHadiahButton()->isVisible());
    EXPECT_TRUE(screen.nilaiField()->isVisible());
    addThroughSheet(screen.addAcuanButton(), soapText, "2");
    // A price cut takes a single reference item, so the button stays disabled while that line
    // exists and works again once the line is removed.
    EXPECT_FALSE(screen.addAcuanButton()->isEnabled());

    // Emitting the table's own signal takes the place of a user activating the row. For a
    // reference line it opens a dialog that offers both editing and removal.
    emit screen.acuanTable()->rowActivated(0);
    auto *options = shown<OverlayDialog>();
    ASSERT_TRUE(options);
    auto buttonNamed = [options](const QString &caption) {
        for (QPushButton *button : options->findChildren<QPushButton *>())
            if (button->text() == caption) return button;
        // The cast is needed because the lambda's return type is deduced: a bare nullptr has
        // another type than the button pointer returned above, and the two would not compile
        // together.
        return static_cast<QPushButton *>(nullptr);
    };
    buttonNamed("Edit")->click();
    auto *sheet = waitForSheet<AddPromoScreen>();
    ASSERT_TRUE(sheet);
    // When a line is edited its item is locked and its quantity filled in, so saving can only
    // change the amount of that same line, here from 2 to 4.
    EXPECT_FALSE(sheet->itemDropdown()->isEnabled());
    EXPECT_EQ(sheet->quantityField()->text(), "2");
    type(sheet->quantityField(), "4");
    sheet->saveButton()->click();
    ASSERT_TRUE(waitFor([] { return openSheets() == 0; }));
    EXPECT_EQ(cell(screen.acuanTable(), 0, 5), "4");

    emit screen.acuanTable()->rowActivated(0);
    options = shown<OverlayDialog>();
    ASSERT_TRUE(options);
    buttonNamed("Hapus")->click();
    EXPECT_TRUE(items().cartPromo().empty());
    EXPECT_TRUE(screen.addAcuanButton()->isEnabled());
}

TEST_F(PromoScreenTest, TheCartsOutliveThePageAndTheBackButtonEmptiesThem)
{
    openEntry(PromoScreen::barang);
    items().addCartPromo({items().list()[0], 1}, false);
    items().addCartHadiah(items().list()[1]);
    // Replaces the first page with a new one. No kind is chosen on it, yet the lines added before
    // are still held by the item provider.
    PromoScreen &again = openEntry({});
    EXPECT_EQ(again.type(), "");
    // The cards must also work from the keyboard: with the focus on one, Enter chooses it as a
    // click would.
    again.barangCard()->setFocus();
    QTest::keyClick(again.barangCard(), Qt::Key_Return);
    EXPECT_EQ(again.type(), PromoScreen::barang);
    EXPECT_EQ(again.acuanTable()->model()->rowCount(), 1);
    // A gift has no quantity to edit, so activating its row asks at once for confirmation of the
    // removal.
    emit again.hadiahTable()->rowActivated(0);
    auto *confirm = shown<ConfirmationDialog>();
    ASSERT_TRUE(confirm);
    confirm->confirmButton()->click();
    EXPECT_TRUE(items().cartHadiah().empty());
    // Going back abandons the entry, so the reference line that outlived the first page is emptied
    // here.
    again.backButton()->click();
    EXPECT_TRUE(items().cartPromo().empty());
    EXPECT_TRUE(again.barangCard()->isVisible());
}

TEST_F(PromoScreenTest, TheCalendarWritesTheDayAndCancellingKeepsTheText)
{
    server->on("POST", "/api/v1/promos", Reply::json(201, {{"message", "ok"}}));
    PromoScreen &screen = openEntry(PromoScreen::barang);
    screen.batasPromoField()->openPicker();
    DatePickerDialog *picker = screen.batasPromoField()->openedPicker();
    ASSERT_TRUE(picker);
    // The calendar starts at the fixed day, which agrees with the save check that refuses earlier
    // dates.
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2023, 7, 3));
    picker->calendar()->setSelectedDate(QDate(2023, 8, 17));
    picker->okButton()->click();
    EXPECT_EQ(screen.batasPromoField()->lineEdit()->text(), "17-08-2023");

    screen.batasPromoField()->openPicker();
    ASSERT_TRUE(waitFor([&] { return screen.batasPromoField()->openedPicker(); }));
    // On opening again, the calendar selects the day already in the field instead of the current
    // one.
    EXPECT_EQ(screen.batasPromoField()->openedPicker()->calendar()->selectedDate(), QDate(2023, 8, 17));
    screen.batasPromoField()->openedPicker()->cancelButton()->click();
    EXPECT_EQ(screen.batasPromoField()->lineEdit()->text(), "17-08-2023");

    items().addCartPromo({items().list()[0], 1}, false);
    items().addCartHadiah(items().list()[1]);
    type(screen.deskripsiField(), "HARI MERDEKA");
    type(screen.kuotaField(), "10");
    type(screen.batasKuotaField(), "10");
    screen.saveButton()->click();
    ASSERT_TRUE(waitFor([this] { return server->requestsTo("POST", "/api/v1/promos").size() == 1; }));
    // The form shows 17-08-2023, but the server gets the date with the year first.
    EXPECT_EQ(server->requestsTo("POST", "/api/v1/promos")[0].json()["berlaku_promo"], "2023-08-17");
}

TEST_F(PromoScreenTest, APageClosedWhileSavingShowsNothingAfterwards)
{
    // With hang set, the fake server takes the request but holds the reply until releaseHanging,
    // which gives the test time to close the page in the middle of a save.
    server->on("POST", "/api/v1/promos", Reply{.status = 201, .body = R"({"message":"ok"})", .hang = true});
    PromoScreen &screen = openEntry(PromoScreen::barang);
    items().addCartPromo({items().list()[0], 1}, false);
    items().addCartHadiah(items().list()[1]);
    fill(screen, "PAKET", "31-12-2023", "10", "20");
    screen.saveButton()->click();
    // The request must have reached the server before the page goes; otherwise the test would not
    // cover a reply that arrives after closing.
    ASSERT_TRUE(waitFor([this] { return server->requestsTo("POST", "/api/v1/promos").size() == 1; }));
    // Destroys the page, so screen must not be used from here on.
    page.reset();
    server->releaseHanging();
    // The provider outlives the page and still finishes the save. Its state is the sign that the
    // reply was handled, since no page is left to show it.
    EXPECT_TRUE(
        waitFor([] { return Providers::get<PromoProvider>().createState() == RequestState::loaded; }));
    // Lets events still queued after the reply run first, so that a late toast would be seen by
    // the checks below. The loading flag must be cleared even though the page that started the
    // save is gone.
    QApplication::processEvents();
    EXPECT_FALSE(loading());
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
