/*
 * Drives the promotion browser against a fake server: choose a promotion, open a dialog for it or
 * for one of its items, then update or delete. An accepted change is sent to the server, after
 * which the page loads the list again and shows what the server now answers. Tests therefore put
 * the new list on the server before they trigger the change, then wait until the dialog has closed
 * and loading has ended. Refused input must leave the dialog open and send nothing.
 */
#include "promo_page_fixture.h"

#include "pages/master/lihat_detail_barang_promo_widget.h"
#include "pages/master/lihat_detail_promo_widget.h"
#include "pages/master/lihat_promo_screen.h"
#include "pages/page_slots.h"
#include "widgets/custom_button.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_form_field.h"
#include "widgets/record_table_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace
{

class LihatPromoScreenTest : public PromoPageFixture
{
protected:
    void SetUp() override
    {
        PromoPageFixture::SetUp();
        // These replies stand for the whole test unless replaced; a reply queued with enqueue is
        // used first, and once.
        server->on("GET", "/api/v1/promos", Reply::json(200, stored));
        server->on("PUT", "/api/v1/promos", Reply::json(200, {{"message", "ok"}}));
        server->on("DELETE", "/api/v1/promos", Reply::json(200, {{"message", "ok"}}));
    }

    LihatPromoScreen &openBrowser(const QString &choice)
    {
        // The page owns the screen, so the returned reference is valid until the next call or
        // page.reset().
        page.reset(createSlotPage(20));
        auto *screen = qobject_cast<LihatPromoScreen *>(page.get());
        // An ASSERT would not compile here, because it returns without a value from a function
        // that has to return one.
        EXPECT_TRUE(screen);
        screen->resize(1200, 700);
        screen->show();
        // Nothing is chosen yet, so there are no tables to show and no promotion whose details
        // could be opened.
        EXPECT_FALSE(screen->showsTables());
        EXPECT_FALSE(screen->detailButton()->isEnabled());
        if (!choice.isEmpty()) choose(screen->kodePromoDropdown(), choice);
        return *screen;
    }

    // The list the server answers from now on.
    void storeOnServer(Json list) { server->on("GET", "/api/v1/promos", Reply::json(200, std::move(list))); }

    // The parsed bodies of the updates received so far, oldest first; an empty result proves that
    // nothing was sent.
    std::vector<Json> puts() const
    {
        std::vector<Json> bodies;
        for (const auto &request : server->requestsTo("PUT", "/api/v1/promos"))
            bodies.push_back(request.json());
        return bodies;
    }

    // Index 0 is the promotion with a gift and index 1 the percentage cut; tests edit a copy by
    // these positions.
    Json stored = Json::array({promosamples::giftPromo(), promosamples::percentPromo()});
};

// The dropdown shows the code and the description joined by a bar, and choose looks an entry up by
// this text.
const QString giftText = QStringLiteral("PR00001 | BELI 2 GRATIS 1");
const QString percentText = QStringLiteral("PR00002 | DISKON 10 PERSEN");

TEST_F(LihatPromoScreenTest, ChangingAQuantitySendsTheWholePromotionAndSelectsItAgain)
{
    LihatPromoScreen &screen = openBrowser(giftText);
    ASSERT_TRUE(screen.showsTables());
    EXPECT_EQ(screen.acuanTable()->model()->rowCount(), 2);
    EXPECT_EQ(screen.hadiahTable()->model()->index(0, 2).data().toString(), "HANDUK");

    Json changed = stored;
    changed[0]["list_barang"][0]["qty"] = 3;
    // Must come before the dialog is confirmed, since the reload after the update reads this list.
    storeOnServer(changed);
    emit screen.acuanTable()->rowActivated(0);
    auto *dialog = shown<LihatDetailBarangPromoWidget>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->namaBarangField()->text(), "SABUN MANDI");
    EXPECT_FALSE(dialog->namaBarangField()->isEnabled());
    type(dialog->quantityField(), "3");
    QTest::keyClick(dialog->quantityField()->lineEdit(), Qt::Key_Return);

    // Waiting for the dialog alone would not do: the list may still be loading when it has closed.
    ASSERT_TRUE(waitFor([&] { return !shown<LihatDetailBarangPromoWidget>() && !loading(); }));
    // Changing one quantity sends the complete promotion: the untouched second item and the gift
    // list are included, and value_promo is null because a gift has no price cut.
    const Json expected = Json::parse(R"({"kode_promo":"PR00001","deskripsi":"BELI 2 GRATIS 1","quantity":1,
        "is_active":true,"type":"Barang","type_promo":"Rp","value_promo":null,"kuota":100,"batas_kuota":200,
        "berlaku_promo":"2031-07-03","list_barang":[{"barcode":"00125","qty":3},{"barcode":"00126","qty":1}],
        "list_hadiah":[{"barcode":"8991001"}]})");
    ASSERT_EQ(puts().size(), 1u);
    EXPECT_EQ(puts()[0].dump(), expected.dump());
    ASSERT_TRUE(screen.selected());
    // The value comes from the reloaded list, and the same promotion has been selected again.
    EXPECT_EQ(screen.selected()->listBarang[0].qty, 3);
    EXPECT_EQ(screen.kodePromoDropdown()->shownText(), giftText);
}

TEST_F(LihatPromoScreenTest, RemovingAReferenceItemKeepsAtLeastOne)
{
    LihatPromoScreen &screen = openBrowser(giftText);
    emit screen.acuanTable()->rowActivated(0);
    ASSERT_TRUE(shown<LihatDetailBarangPromoWidget>());
    Json shortened = stored;
    shortened[0]["list_barang"].erase(0);
    storeOnServer(shortened);
    shown<LihatDetailBarangPromoWidget>()->deleteButton()->click();
    ASSERT_TRUE(waitFor([&] { return !shown<LihatDetailBarangPromoWidget>() && !loading(); }));
    ASSERT_EQ(puts().size(), 1u);
    // Removing an item is also an update of the whole promotion, with the list now one entry
    // shorter.
    EXPECT_EQ(puts()[0]["list_barang"], Json::parse(R"([{"barcode":"00126","qty":1}])"));
    EXPECT_EQ(screen.acuanTable()->model()->rowCount(), 1);

    // Row 0 is now the one remaining item, so deleting it would leave the list empty and has to be
    // refused.
    emit screen.acuanTable()->rowActivated(0);
    shown<LihatDetailBarangPromoWidget>()->deleteButton()->click();
    EXPECT_TRUE(waitForToast("Barang Acuan Tidak Boleh Kosong"));
    EXPECT_TRUE(shown<LihatDetailBarangPromoWidget>());
    // Still the one update from the first removal.
    EXPECT_EQ(puts().size(), 1u);
}

TEST_F(LihatPromoScreenTest, ZeroQuantitiesAndQuotasAreRefusedInTheDialogs)
{
    LihatPromoScreen &screen = openBrowser(giftText);
    emit screen.acuanTable()->rowActivated(0);
    auto *line = shown<LihatDetailBarangPromoWidget>();
    ASSERT_TRUE(line);
    type(line->quantityField(), "-5");
    // The field drops the minus sign, so a negative quantity cannot be entered and zero is what
    // remains to be refused.
    EXPECT_EQ(line->quantityField()->text(), "5");
    type(line->quantityField(), "0");
    line->updateButton()->click();
    EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Kosong / 0"));
    QTest::keyClick(line->quantityField()->lineEdit(), Qt::Key_Escape);
    // The item dialog has to be gone before the next one is opened from the page.
    ASSERT_TRUE(waitFor([] { return !shown<LihatDetailBarangPromoWidget>(); }));

    screen.detailButton()->click();
    auto *promo = shown<LihatDetailPromoWidget>();
    ASSERT_TRUE(promo);
    struct Case {
        CustomFormField *field;
        QString typed;
        QString toast;
    };
    // One case tests zero and the other an empty field; both must give the message of their own
    // field.
    for (const Case &c : {Case{promo->kuotaField(), "0", "Kuota Tidak Boleh Kosong / 0"},
                          Case{promo->batasKuotaField(), "", "Batas Kuota Tidak Boleh Kosong / 0"}}) {
        // Both fields get valid values first, so the refusal can come only from the field under
        // test.
        promo->kuotaField()->setText("100");
        promo->batasKuotaField()->setText("200");
        type(c.field, "-");
        c.field->setText(c.typed);
        promo->updateButton()->click();
        // Compares the newest toast without waiting, so the refusal must happen within the click.
        // With no toast, value(-1) gives an empty string and the check fails.
        EXPECT_EQ(toasts().value(toasts().size() - 1), c.toast);
    }
    EXPECT_TRUE(puts().empty());
    EXPECT_TRUE(shown<LihatDetailPromoWidget>());
}

TEST_F(LihatPromoScreenTest, ThePromotionDialogShowsWhatIsStoredAndSendsTheLoadedFlag)
{
    LihatPromoScreen &screen = openBrowser(percentText);
    screen.detailButton()->click();
    auto *dialog = shown<LihatDetailPromoWidget>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->typePotonganDropdown());
    EXPECT_EQ(dialog->typePotonganDropdown()->shownText(), "Persen");
    EXPECT_EQ(dialog->nilaiField()->text(), "10");
    EXPECT_EQ(dialog->batasPromoField()->lineEdit()->text(), "2031-01-31");
    // The flag can be seen but not changed here, so the update has to send it back as it was
    // loaded.
    EXPECT_FALSE(dialog->activeBox()->isChecked());
    EXPECT_FALSE(dialog->activeBox()->isEnabled());
    EXPECT_EQ(dialog->usedLabel()->text(), "Promo Terpakai : 0");

    type(dialog->deskripsiField(), "diskon baru");
    type(dialog->kuotaField(), "75");
    dialog->updateButton()->click();
    ASSERT_TRUE(waitFor([&] { return !shown<LihatDetailPromoWidget>() && !loading(); }));
    ASSERT_EQ(puts().size(), 1u);
    // The description was typed in small letters and is sent in capitals.
    EXPECT_EQ(puts()[0]["deskripsi"], "DISKON BARU");
    EXPECT_EQ(puts()[0]["kuota"], 75);
    // This quota was not touched and goes out with its stored value beside the changed one.
    EXPECT_EQ(puts()[0]["batas_kuota"], 60);
    EXPECT_EQ(puts()[0]["is_active"], false);
    EXPECT_EQ(puts()[0]["berlaku_promo"], "2031-01-31");
    EXPECT_EQ(puts()[0]["type_promo"], "Persen");
    EXPECT_EQ(puts()[0]["value_promo"], 10);

    choose(screen.kodePromoDropdown(), giftText);
    screen.detailButton()->click();
    ASSERT_TRUE(shown<LihatDetailPromoWidget>());
    // A promotion with a gift has no kind of price cut, so the dialog does not create that
    // dropdown at all.
    EXPECT_FALSE(shown<LihatDetailPromoWidget>()->typePotonganDropdown());
}

TEST_F(LihatPromoScreenTest, APriceCutShowsItsKindAndValueWhateverTheCaseOfItsType)
{
    for (const char *kind : {"Potongan", "POTONGAN", "potongan"}) {
        SCOPED_TRACE(kind);
        Json promo = promosamples::percentPromo();
        // Only the spelling of the type varies; a comparison that respects case would hide the
        // price cut fields for some of these.
        promo["type"] = kind;
        storeOnServer(Json::array({promo}));
        LihatPromoScreen &screen = openBrowser(percentText);
        screen.detailButton()->click();
        auto *dialog = shown<LihatDetailPromoWidget>();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->typePotonganDropdown());
        EXPECT_TRUE(dialog->typePotonganDropdown()->isVisible());
        EXPECT_EQ(dialog->typePotonganDropdown()->shownText(), "Persen");
        EXPECT_EQ(dialog->nilaiField()->text(), "10");
        dialog->reject();
        // The next round replaces the page and looks for a dialog of the same type, so this one
        // must be gone first.
        ASSERT_TRUE(waitFor([] { return !shown<LihatDetailPromoWidget>(); }));
    }
}

TEST_F(LihatPromoScreenTest, QuotasAboveTheLimitAreEmptiedAndNotSent)
{
    LihatPromoScreen &screen = openBrowser(giftText);
    screen.detailButton()->click();
    auto *dialog = shown<LihatDetailPromoWidget>();
    ASSERT_TRUE(dialog);
    for (CustomFormField *field : {dialog->kuotaField(), dialog->batasKuotaField()}) {
        const QString kept = field->text();
        type(field, "8991234567890");
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Lebih Dari 99,999"));
        EXPECT_TRUE(field->text().isEmpty());
        // Puts the old value back, so that the second field is not refused because the first was
        // left empty.
        field->setText(kept);
    }
    EXPECT_TRUE(puts().empty());

    dialog->reject();
    emit screen.acuanTable()->rowActivated(0);
    auto *line = shown<LihatDetailBarangPromoWidget>();
    ASSERT_TRUE(line);
    // The limit is 99,999, so this is the smallest quantity that is refused.
    type(line->quantityField(), "100000");
    QTest::keyClick(line->quantityField()->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(waitForToast("Quantity Tidak Boleh Lebih Dari 99,999"));
    EXPECT_TRUE(line->quantityField()->text().isEmpty());
    EXPECT_TRUE(puts().empty());
}

TEST_F(LihatPromoScreenTest, DeletingClearsTheSelectionAndARefusalKeepsBothDialogs)
{
    LihatPromoScreen &screen = openBrowser(giftText);
    screen.detailButton()->click();
    ASSERT_TRUE(shown<LihatDetailPromoWidget>());
    // Answers the first delete alone; the second click further down gets the standing reply with
    // status 200.
    server->enqueue("DELETE", "/api/v1/promos", Reply::json(400, {{"message", "Promo sudah dipakai"}}));
    shown<LihatDetailPromoWidget>()->deleteButton()->click();
    ASSERT_TRUE(confirmation());
    confirmation()->deleteButton()->click();
    ASSERT_TRUE(waitForToast("[ 400 ]   Promo sudah dipakai"));
    // After a refusal both dialogs stay, so the user can try again or cancel.
    EXPECT_TRUE(confirmation());
    EXPECT_TRUE(shown<LihatDetailPromoWidget>());

    // Counted before the second attempt, so that a larger number afterwards proves that the list
    // was loaded again.
    const size_t loads = server->requestsTo("GET", "/api/v1/promos").size();
    storeOnServer(Json::array({promosamples::percentPromo()}));
    confirmation()->deleteButton()->click();
    ASSERT_TRUE(waitFor([&] { return !shown<LihatDetailPromoWidget>() && !loading(); }));
    EXPECT_FALSE(confirmation());
    EXPECT_EQ(server->requestsTo("DELETE", "/api/v1/promos").back().query, "kode_promo=PR00001");
    EXPECT_GT(server->requestsTo("GET", "/api/v1/promos").size(), loads);
    // The deleted promotion is missing from the new list, so the page returns to the state it had
    // before a choice was made.
    EXPECT_FALSE(screen.selected());
    EXPECT_FALSE(screen.showsTables());
    EXPECT_EQ(screen.kodePromoDropdown()->shownText(), DropdownBase::placeholder);
    EXPECT_FALSE(screen.detailButton()->isEnabled());
}

TEST_F(LihatPromoScreenTest, APageClosedWhileAnUpdateHangsShowsNothingAfterwards)
{
    LihatPromoScreen &screen = openBrowser(giftText);
    // The server withholds this reply until releaseHanging, which keeps the update under way while
    // the page is closed.
    server->on("PUT", "/api/v1/promos", Reply{.status = 200, .body = R"({"message":"ok"})", .hang = true});
    screen.detailButton()->click();
    shown<LihatDetailPromoWidget>()->updateButton()->click();
    // The request must have reached the server before the page goes, otherwise there would be no
    // reply to arrive late.
    ASSERT_TRUE(waitFor([&] { return server->requestsTo("PUT", "/api/v1/promos").size() == 1; }));
    page.reset();
    server->releaseHanging();
    EXPECT_TRUE(waitFor([] { return !loading(); }));
    // Gives callbacks that are still queued a chance to run, so a late toast would appear before
    // the check.
    QApplication::processEvents();
    EXPECT_TRUE(toasts().isEmpty());
}

} // namespace
