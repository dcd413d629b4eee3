#include "kit_fixture.h"

#include "support/fixed_clock.h"
#include "widgets/custom_date_picker.h"
#include "widgets/custom_dropdown.h"
#include "widgets/custom_dropdown_with_suffix_button.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/dropdown_menu.h"
#include "widgets/field_box.h"

#include <QCalendarWidget>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    bool operator==(const Unit &) const = default;
};

// A pending list that counts how often it was asked for, answering after a short wait.
QCoro::Task<std::vector<Unit>> loadUnits(int *requests)
{
    ++*requests;
    QTimer timer;
    timer.start(30);
    co_await timer;
    co_return std::vector<Unit>{{"PCS", "PIECES"}, {"BOX", "KARDUS"}, {"LSN", "LUSIN"}};
}

QCoro::Task<std::vector<Unit>> failToLoad()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("network gone");
}

class DropdownTest : public KitFixture
{
protected:
    template <class D> DropdownMenu *open(D *dropdown)
    {
        QTest::mouseClick(dropdown->box(), Qt::LeftButton);
        DropdownMenu *menu = dropdown->openedMenu();
        EXPECT_NE(menu, nullptr);
        return menu;
    }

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
    EXPECT_EQ(dropdown->height(), qRound(ScreenUtil::r(33)));
    DropdownMenu *menu = open(dropdown);
    EXPECT_TRUE(menu->showsEmptyState());
    EXPECT_EQ(menu->findChild<QLabel *>("emptyText")->text(), "Data Kosong");
    EXPECT_TRUE(menu->searchBox()->hasFocus());
    EXPECT_LE(menu->height(), DropdownMenu::maxHeight);
}

TEST_F(DropdownTest, FixedDataComesFirstThenOneSharedRequestServesEveryOpening)
{
    int requests = 0;
    std::vector<Unit> chosen;
    auto *dropdown =
        place(new CustomDropdown<Unit>("Satuan", std::nullopt, [&](Unit u) { chosen.push_back(u); }));
    dropdown->setData({{"", "SEMUA SATUAN"}});
    dropdown->setGetData(loadUnits(&requests));

    DropdownMenu *menu = open(dropdown);
    EXPECT_TRUE(menu->showsLoading());
    EXPECT_EQ(menu->visibleTexts(), QStringList{"SEMUA SATUAN"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->visibleTexts().size() == 4; }, 2000));
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"SEMUA SATUAN", "PIECES", "KARDUS", "LUSIN"}));
    closeMenu(menu);

    for (int opening = 0; opening < 3; ++opening) {
        menu = open(dropdown);
        EXPECT_FALSE(menu->showsLoading());
        EXPECT_EQ(menu->visibleTexts().size(), 4);
        closeMenu(menu);
    }
    EXPECT_EQ(requests, 1);

    menu = open(dropdown);
    QTest::keyClicks(menu->searchBox(), "uS");
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"KARDUS", "LUSIN"}));
    QTest::keyClicks(menu->searchBox(), "i");
    EXPECT_EQ(menu->visibleTexts(), QStringList{"LUSIN"});
    QTest::keyClicks(menu->searchBox(), "x");
    EXPECT_TRUE(menu->showsEmptyState());
    QTest::keyClick(menu->searchBox(), Qt::Key_Backspace);
    QTest::mouseClick(menu->list()->viewport(), Qt::LeftButton, {},
                      menu->list()->visualItemRect(menu->list()->item(0)).center());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], (Unit{"LSN", "LUSIN"}));
    EXPECT_EQ(dropdown->shownText(), "LUSIN");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dropdown->openedMenu() == nullptr; }, 2000));
}

TEST_F(DropdownTest, KeepsTheUsersChoiceUntilTheCallerPassesADifferentItem)
{
    const Unit pieces{"PCS", "PIECES"};
    const Unit box{"BOX", "KARDUS"};
    auto *dropdown = place(new CustomDropdown<Unit>("Satuan", pieces));
    dropdown->setData({pieces, box});
    EXPECT_EQ(dropdown->shownText(), "PIECES");

    DropdownMenu *menu = open(dropdown);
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
    units->setGetData(failToLoad());
    units->setGetData(loadUnits(&requests)); // the first answer no longer counts
    dropdown->setData({"DETAIL", "REKAP"});

    DropdownMenu *menu = open(units);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->showsLoading(); }, 2000));
    EXPECT_EQ(menu->visibleTexts().size(), 3);
    closeMenu(menu);

    units->setGetData(failToLoad());
    menu = open(units);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->showsLoading(); }, 2000));
    EXPECT_TRUE(menu->showsEmptyState());
    closeMenu(menu);

    menu = open(dropdown);
    EXPECT_EQ(menu->visibleTexts(), (QStringList{"DETAIL", "REKAP"}));
    closeMenu(menu);
    dropdown->setEnabled(false);
    QTest::mouseClick(dropdown->box(), Qt::LeftButton);
    EXPECT_EQ(dropdown->openedMenu(), nullptr);
}

TEST_F(DropdownTest, SuffixButtonRunsItsActionAndShowsItsTooltip)
{
    int pressed = 0;
    auto *dropdown =
        place(new CustomDropdownWithSuffixButton<Unit>("Bank", QIcon(QPixmap(8, 8)), [&] { ++pressed; }));
    dropdown->setButtonTooltip("Tambah Bank");
    ASSERT_NE(dropdown->suffixButton(), nullptr);
    EXPECT_EQ(dropdown->suffixButton()->toolTip(), "Tambah Bank");
    QTest::mouseClick(dropdown->suffixButton(), Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(dropdown->openedMenu(), nullptr);

    auto *plain = place(new CustomDropdownWithSuffixButton<Unit>("Bank", QIcon(), {}));
    EXPECT_EQ(plain->suffixButton(), nullptr);
}

TEST_F(DropdownTest, DatePickerOffersTodayTo2100AndReportsTheChoice)
{
    Platform::setClock(std::make_unique<FixedClock>(QDateTime(QDate(2024, 5, 10), QTime(9, 0))));
    std::vector<std::optional<QDate>> answers;
    auto *picker =
        place(new CustomDatePicker(300, [&](std::optional<QDate> day) { answers.push_back(day); }));
    EXPECT_EQ(picker->labelText(), "Batas Promo");
    EXPECT_EQ(picker->lineEdit()->placeholderText(), "Batas Promo");
    EXPECT_EQ(picker->width(), 300);

    picker->setFieldEnabled(false);
    EXPECT_TRUE(picker->lineEdit()->isReadOnly());
    EXPECT_FALSE(picker->box()->looksEnabled());
    QTest::mouseClick(picker->calendarButton(), Qt::LeftButton);
    QPointer<DatePickerDialog> dialog = picker->openedPicker();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->calendar()->minimumDate(), QDate(2024, 5, 10));
    EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(2100, 1, 1));
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2024, 5, 10));
    dialog->calendar()->setSelectedDate(QDate(2024, 6, 1));
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], QDate(2024, 6, 1));
    EXPECT_EQ(picker->lineEdit()->text(), "") << "the caller writes the text";

    picker->setInitial(QDate(2024, 7, 17));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 2000));
    picker->openPicker();
    dialog = picker->openedPicker();
    EXPECT_EQ(dialog->calendar()->selectedDate(), QDate(2024, 7, 17));
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], std::nullopt);
}

} // namespace
