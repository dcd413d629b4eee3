/*
 * Exercises the searchable drop-down with its menu and list model, the variant with a button, and
 * the date picker. A drop-down shows fixed entries at once and adds those of a pending request
 * when they arrive; typing in the menu filters them, and a choice closes the menu and is reported
 * through a callback. Menus and dialogs are destroyed through the event loop, so the tests wait
 * for them to go before opening the next.
 */
#include "kit_fixture.h"

#include "support/fixed_clock.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_dropdown.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/dropdown_list_model.h"
#include "widgets/dropdown_menu.h"
#include "widgets/field_box.h"

#include <QCalendarWidget>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace
{

// A record with a text form, like the master-data records.
struct Unit {
    QString kode;
    QString nama;
    QString toString() const { return nama; }
    // Compares all fields, which the tests need to check a reported choice as a whole record.
    bool operator==(const Unit &) const = default;
};

// A pending list that counts how often it was asked for, answering after a short wait.
QCoro::Task<std::vector<Unit>> loadUnits(int *requests)
{
    // Counted as the coroutine starts, before any waiting, so a request counts even if its answer
    // is never used.
    ++*requests;
    QTimer timer;
    // The wait leaves time to see the menu in its loading state before the entries arrive.
    timer.start(30);
    co_await timer;
    co_return std::vector<Unit>{{"PCS", "PIECES"}, {"BOX", "KARDUS"}, {"LSN", "LUSIN"}};
}

QCoro::Task<std::vector<Unit>> failToLoad()
{
    // Waiting first makes the failure arrive later, when the drop-down has already taken over the
    // request.
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("network gone");
}

class DropdownTest : public KitFixture
{
protected:
    // Clicks the field and returns the menu, which must be there at once, without waiting. A
    // template, because each item type makes a drop-down type of its own.
    template <class D> DropdownMenu *open(D *dropdown)
    {
        QTest::mouseClick(dropdown->box(), Qt::LeftButton);
        DropdownMenu *menu = dropdown->openedMenu();
        EXPECT_NE(menu, nullptr);
        return menu;
    }

    // Keys as a keyboard or a barcode scanner sends them: to whatever has the focus.
    static void typeIntoFocus(const QString &text)
    {
        // With a null widget QTest looks up the receiver anew for each key. When the first key
        // opens the menu, the following ones therefore land in its search box.
        for (const QChar c : text)
            QTest::keyClick(static_cast<QWidget *>(nullptr), c.toLatin1());
    }
    static void pressIntoFocus(Qt::Key key) { QTest::keyClick(static_cast<QWidget *>(nullptr), key); }

    // Returns only when the menu has been destroyed, so the pointer passed in is dead afterwards.
    // Without the wait, the next opening could still find the old menu.
    static void closeMenu(DropdownMenu *menu)
    {
        QPointer<DropdownMenu> guard(menu);
        QTest::keyClick(menu->searchBox(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000));
    }
};

TEST_F(DropdownTest, ShowsSilahkanPilihAndDataKosongWhenEmpty)
{
    auto *dropdown = place(new CustomDropdown<Unit>("Satuan"));
    EXPECT_EQ(dropdown->shownText(), "Silahkan Pilih");
    // The height is scaled to the screen, so the expectation goes through the same scaling and is
    // not a fixed number of pixels.
    EXPECT_EQ(dropdown->height(), qRound(ScreenUtil::r(33)));
    DropdownMenu *menu = open(dropdown);
    EXPECT_TRUE(menu->showsEmptyState());
    EXPECT_EQ(menu->findChild<QLabel *>("emptyText")->text(), "Data Kosong");
    // The search box has the focus right after opening, so typing filters without another click.
    EXPECT_TRUE(menu->searchBox()->hasFocus());
    EXPECT_LE(menu->height(), DropdownMenu::maxHeight);
}

TEST_F(DropdownTest, FixedDataComesFirstThenOneSharedRequestServesEveryOpening)
{
    int requests = 0;
    std::vector<Unit> chosen;
    // Without a first selection; each choice is recorded, so a choice reported twice would show in
    // the count.
    auto *dropdown =
        place(new CustomDropdown<Unit>("Satuan", std::nullopt, [&](Unit u) { chosen.push_back(u); }));
    dropdown->setData({{"", "SEMUA SATUAN"}});
    dropdown->setGetData(loadUnits(&requests));

    DropdownMenu *menu = open(dropdown);
    EXPECT_TRUE(menu->showsLoading());
    // The fixed entry can be used while the request is still running, and it stays ahead of the
    // loaded ones.
    EXPECT_EQ(menu->visibleTexts(), QStringList{"SEMUA SATUAN"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->visibleTexts().size() == 4; }, 2000));
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"SEMUA SATUAN", "PIECES", "KARDUS", "LUSIN"}));
    closeMenu(menu);

    // Later openings must show all four entries straight away. A new request would show the
    // loading state again.
    for (int opening = 0; opening < 3; ++opening) {
        menu = open(dropdown);
        EXPECT_FALSE(menu->showsLoading());
        EXPECT_EQ(menu->visibleTexts().size(), 4);
        closeMenu(menu);
    }
    EXPECT_EQ(requests, 1);

    menu = open(dropdown);
    // Case is ignored and the match may be anywhere in the text: "us" is found in KARDUS and
    // LUSIN, "usi" only in LUSIN, and "usix" nowhere.
    QTest::keyClicks(menu->searchBox(), "uS");
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"KARDUS", "LUSIN"}));
    QTest::keyClicks(menu->searchBox(), "i");
    EXPECT_EQ(menu->visibleTexts(), QStringList{"LUSIN"});
    QTest::keyClicks(menu->searchBox(), "x");
    EXPECT_TRUE(menu->showsEmptyState());
    // Back to "usi", which makes LUSIN row 0 for the click that follows.
    QTest::keyClick(menu->searchBox(), Qt::Key_Backspace);
    // Clicks go to the viewport, which receives the mouse in a list view, at the centre of the
    // first visible row. The row has to be mapped through the filter, as LUSIN is the last of the
    // unfiltered entries.
    QTest::mouseClick(menu->list()->viewport(), Qt::LeftButton, {},
                      menu->list()->visualRect(menu->list()->model()->index(0, 0)).center());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (Unit{"LSN", "LUSIN"}));
    EXPECT_EQ(dropdown->shownText(), "LUSIN");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropdown->openedMenu() == nullptr; }, 2000));
}

// A passed item is compared with the one passed before, not with what is shown. Passing PIECES
// again after the user took KARDUS is therefore no change, while passing nothing clears the field.
TEST_F(DropdownTest, KeepsTheUsersChoiceUntilTheCallerPassesADifferentItem)
{
    const Unit pieces{"PCS", "PIECES"};
    const Unit box{"BOX", "KARDUS"};
    auto *dropdown = place(new CustomDropdown<Unit>("Satuan", pieces));
    dropdown->setData({pieces, box});
    EXPECT_EQ(dropdown->shownText(), "PIECES");

    DropdownMenu *menu = open(dropdown);
    // The highlight starts on the first row, so one step down leads to KARDUS.
    QTest::keyClick(menu->searchBox(), Qt::Key_Down);
    QTest::keyClick(menu->searchBox(), Qt::Key_Return);
    EXPECT_EQ(dropdown->shownText(), "KARDUS");

    dropdown->setSelectedItem(pieces); // the page rebuilt with the item it passed before
    EXPECT_EQ(dropdown->shownText(), "KARDUS");
    dropdown->setSelectedItem(std::nullopt);
    EXPECT_EQ(dropdown->shownText(), "Silahkan Pilih");
}

TEST_F(DropdownTest, FailedOrReplacedRequestsLeaveAUsableMenu)
{
    int requests = 0;
    auto *dropdown = place(new CustomDropdown<QString>("Jenis Laporan"));
    auto *units = place(new CustomDropdown<Unit>("Satuan"));
    // This request fails after 5 ms, while its replacement needs 30. The failure must not end the
    // loading or empty the list of the newer one.
    units->setGetData(failToLoad());
    units->setGetData(loadUnits(&requests)); // the first answer no longer counts
    dropdown->setData({"DETAIL", "REKAP"});

    DropdownMenu *menu = open(units);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->showsLoading(); }, 2000));
    EXPECT_EQ(menu->visibleTexts().size(), 3);
    closeMenu(menu);

    // A new request also discards the entries of the old one, so after its failure the menu is
    // empty and not left with the three units.
    units->setGetData(failToLoad());
    menu = open(units);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->showsLoading(); }, 2000));
    EXPECT_TRUE(menu->showsEmptyState());
    closeMenu(menu);

    menu = open(dropdown);
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"DETAIL", "REKAP"}));
    closeMenu(menu);
    dropdown->setEnabled(false);
    // A disabled drop-down ignores the click, so there is no menu to wait for.
    QTest::mouseClick(dropdown->box(), Qt::LeftButton);
    EXPECT_EQ(dropdown->openedMenu(), nullptr);
}

TEST_F(DropdownTest, KeyboardFiltersMovesChoosesAndCloses)
{
    QStringList chosen;
    auto *dropdown =
        place(new CustomDropdown<QString>("Jenis", std::nullopt, [&](QString s) { chosen << s; }));
    dropdown->setData({"KOPI", "KOPI SUSU", "TEH", "SUSU MURNI"});
    // The drop-down itself gets the focus with its menu closed, as it would when reached by Tab.
    dropdown->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->hasFocus(); }, 2000));

    typeIntoFocus("k"); // typed into the closed drop-down: the menu opens with it
    DropdownMenu *menu = dropdown->openedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->searchBox()->hasFocus());
    EXPECT_EQ(menu->searchBox()->text(), "k");
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"KOPI", "KOPI SUSU"}));
    // The first match is highlighted from the start, so Enter alone would choose KOPI.
    EXPECT_EQ(menu->list()->currentIndex().row(), 0);
    pressIntoFocus(Qt::Key_Down);
    pressIntoFocus(Qt::Key_Down); // stays on the last row
    EXPECT_EQ(menu->list()->currentIndex().row(), 1);
    // The first step returns to row 0 and the second stays there: the highlight does not wrap
    // round at either end.
    pressIntoFocus(Qt::Key_Up);
    pressIntoFocus(Qt::Key_Up);
    EXPECT_EQ(menu->list()->currentIndex().row(), 0);
    pressIntoFocus(Qt::Key_Down);
    EXPECT_TRUE(menu->list()->selectionModel()->isRowSelected(1, {})) << "the current row is highlighted";
    pressIntoFocus(Qt::Key_Return);
    EXPECT_EQ(chosen, QStringList{"KOPI SUSU"});
    EXPECT_EQ(dropdown->shownText(), "KOPI SUSU");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->openedMenu() == nullptr; }, 2000));

    // The arrow key opens a closed drop-down, too.
    QTest::keyClick(dropdown, Qt::Key_Down);
    menu = dropdown->openedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->visibleTexts().size(), 4) << "a new opening starts unfiltered";
    typeIntoFocus("xyz");
    EXPECT_TRUE(menu->showsEmptyState());
    // Enter with no matching row must neither report a choice nor close the menu; the Escape below
    // still finds it open.
    pressIntoFocus(Qt::Key_Return); // nothing to choose
    EXPECT_EQ(chosen.size(), 1);
    pressIntoFocus(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropdown->openedMenu() == nullptr; }, 2000));
    // Closing by Escape keeps the earlier choice and reports nothing.
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(dropdown->shownText(), "KOPI SUSU");
}

TEST_F(DropdownTest, AScannedBarcodeMatchingOneOfManyEntriesChoosesIt)
{
    std::vector<QString> items;
    // The codes run from 8991000000 to 8991004999, so they share their first digits and only the
    // full code singles out one entry: i = 4321 gives 8991004321.
    for (int i = 0; i < 5000; ++i)
        items.push_back(QString("899%1 / BARANG %2").arg(1000000 + i).arg(i));
    QStringList chosen;
    auto *dropdown =
        place(new CustomDropdown<QString>("Barang", std::nullopt, [&](QString s) { chosen << s; }));
    dropdown->setData(items);
    dropdown->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropdown->hasFocus(); }, 2000));

    typeIntoFocus("8991004321"); // the scanner types every digit, then Enter, without a pause
    // Enter arrives right behind the last digit, so the filter must already be applied by then; a
    // delayed one would choose from an older list.
    pressIntoFocus(Qt::Key_Return);
    EXPECT_EQ(chosen, QStringList{"8991004321 / BARANG 4321"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropdown->openedMenu() == nullptr; }, 2000));

    // Opened again, the search starts empty: a second scan is not appended to the first.
    DropdownMenu *menu = open(dropdown);
    typeIntoFocus("8991000007");
    EXPECT_EQ(menu->visibleTexts(), QStringList{"8991000007 / BARANG 7"});
    // Key_Enter is the key on the number pad, and it has to choose just like Key_Return.
    pressIntoFocus(Qt::Key_Enter);
    EXPECT_EQ(chosen.last(), "8991000007 / BARANG 7");
}

// Each step sets the filter; narrowing reuses the shown rows, anything else tests every entry.
TEST(DropdownListModel, FiltersByLowerCaseFormsWhicheverWayTheQueryChanges)
{
    struct Step {
        QString filter;
        QStringList shown;
    };
    const QStringList texts{"Kopi", "KOPI SUSU", "Teh", "susu murni", "Es Teh"};
    // "S" to "su m" narrows step by step. Going back to "su" has to bring KOPI SUSU in again, and
    // "teh" shares nothing with the query before it, so neither can be answered from the rows
    // shown.
    const std::vector<Step> steps{
        {"", texts},
        {"S", {"KOPI SUSU", "susu murni", "Es Teh"}},
        {"sU", {"KOPI SUSU", "susu murni"}},
        {"su m", {"susu murni"}},
        {"su", {"KOPI SUSU", "susu murni"}},
        {"teh", {"Teh", "Es Teh"}},
        {"h", {"Teh", "Es Teh"}},
        {"x", {}},
        {"", texts},
    };
    DropdownListModel model;
    model.setEntries(DropdownEntries::from(texts));
    for (const Step &step : steps) {
        model.setFilter(step.filter);
        EXPECT_EQ(model.shownTexts(), step.shown) << step.filter.toStdString();
        ASSERT_EQ(model.rowCount(), step.shown.size());
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(model.data(model.index(row)).toString(), step.shown[row]);
            // entryAt leads from a visible row to the position in the full list, which is what a
            // choice needs when rows are filtered out.
            EXPECT_EQ(texts[model.entryAt(row)], step.shown[row]);
        }
    }
    // Rows outside the visible range, such as no current row, give -1 instead of an entry.
    EXPECT_EQ(model.entryAt(-1), -1);
    EXPECT_EQ(model.entryAt(model.rowCount()), -1);

    model.setFilter("SUSU");
    model.setEntries(DropdownEntries::from({"Susu", "Teh", "SUSU COKLAT"})); // the filter stays
    EXPECT_EQ(model.shownTexts(), (QStringList{"Susu", "SUSU COKLAT"}));
    // Teh at position 1 is hidden, so the second visible row stands for entry 2.
    EXPECT_EQ(model.entryAt(1), 2);
}

TEST_F(DropdownTest, SuffixButtonRunsItsActionAndShowsItsTooltip)
{
    int pressed = 0;
    auto *dropdown =
        place(new CustomDropdownWithSuffixButton<Unit>("Bank", QIcon(QPixmap(8, 8)), [&] { ++pressed; }));
    dropdown->setButtonTooltip("Tambah Bank");
    ASSERT_NE(dropdown->suffixButton(), nullptr);
    EXPECT_EQ(dropdown->suffixButton()->toolTip(), "Tambah Bank");
    // The button sits beside the field's own click area: pressing it runs the action once and must
    // not open the menu as well.
    QTest::mouseClick(dropdown->suffixButton(), Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(dropdown->openedMenu(), nullptr);

    // Without an icon no button is created at all, so callers have to expect null.
    auto *plain = place(new CustomDropdownWithSuffixButton<Unit>("Bank", QIcon(), {}));
    EXPECT_EQ(plain->suffixButton(), nullptr);
}

TEST_F(DropdownTest, DatePickerOffersTodayTo2100AndReportsTheChoice)
{
    // The earliest day on offer is today, so the clock must be fixed before the calendar is
    // opened.
    Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2024, 5, 10), QTime(9, 0))));
    std::vector<std::optional<QDate>> answers;
    auto *picker =
        place(new CustomDatePicker(300, [&](std::optional<QDate> day) { answers.push_back(day); }));
    EXPECT_EQ(picker->labelText(), "Batas Promo");
    EXPECT_EQ(picker->lineEdit()->placeholderText(), "Batas Promo");
    EXPECT_EQ(picker->width(), 300);

    // This blocks typing only: the calendar button goes on working, so a date can still be picked.
    picker->setFieldEnabled(false);
    EXPECT_TRUE(picker->lineEdit()->isReadOnly());
    EXPECT_FALSE(picker->box()->looksEnabled());
    QTest::mouseClick(picker->calendarButton(), Qt::LeftButton);
    QPointer<DatePickerDialog> dialog = picker->openedPicker();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->calendar()->minimumDate(), QDate(2024, 5, 10));
    EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(2100, 1, 1));
    // Without an initial date the calendar starts on today.
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2024, 5, 10));
    dialog->calendar()->setSelectedDate(QDate(2024, 6, 1));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QDate(2024, 6, 1));
    EXPECT_EQ(picker->lineEdit()->text(), "") << "the caller writes the text";

    picker->setInitial(QDate(2024, 7, 17));
    // The answered dialog has to be gone first, or openedPicker could still return it in place of
    // the new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
    picker->openPicker();
    dialog = picker->openedPicker();
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2024, 7, 17));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 2u);
    // Cancelling is reported too, as an answer without a date, so the callback has to handle the
    // empty value.
    EXPECT_EQ(answers[1], std::nullopt);
}

} // namespace
