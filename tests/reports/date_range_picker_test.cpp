/*
 * Drives the date range picker by clicks, keys and double clicks and compares the selection left
 * behind, then checks its Indonesian names and the quick ranges offered for a given day. A
 * selection is a first day with an optional last day, and the picker itself has none until a day
 * is picked. Keys and double clicks go to the calendar's inner table, found through daysOf(),
 * while single clicks are simulated by emitting the calendar's own signal.
 */
#include "widgets/date_range_picker.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Clicks on days, in order, and the selection they leave.
TEST(DateRangePickerTest, ClicksPickTheFirstThenTheLastDayThenStartAnew)
{
    const QDate d1(2023, 7, 1), d5(2023, 7, 5), d9(2023, 7, 9);
    struct Case {
        std::vector<QDate> clicks;
        DateRangeSelection selection;
    };
    // One click leaves a range without a last day and the second closes it, swapping the days if
    // needed: 5 then 1 July gives 1 to 5 July. The same day twice is a range of one day. A third
    // click drops the finished range, so 1, 5, 9 leaves only 9 July as a new first day.
    const std::vector<Case> cases = {
        {{d5}, {d5, std::nullopt}},         {{d1, d5}, {d1, d5}}, {{d5, d1}, {d1, d5}}, {{d1, d1}, {d1, d1}},
        {{d1, d5, d9}, {d9, std::nullopt}},
    };
    for (const Case &c : cases) {
        DateRangePicker picker;
        QSignalSpy reported(&picker, &DateRangePicker::rangeChanged);
        EXPECT_FALSE(picker.selection()); // the highlight it opens with is no selection
        for (const QDate &day : c.clicks)
            emit picker.clicked(day);
        ASSERT_TRUE(picker.selection());
        EXPECT_EQ(*picker.selection(), c.selection);
        // The signal comes once per click, also for a range that still lacks its last day.
        EXPECT_EQ(reported.count(), qsizetype(c.clicks.size()));
    }
}

// The name is the one Qt gives the table inside its calendar widget. The result is null if no such
// child exists, so callers assert it before use.
QTableView *daysOf(DateRangePicker &picker)
{
    return picker.findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
}

TEST(DateRangePickerTest, MonthAndDayNamesAreIndonesianFromMonday)
{
    DateRangePicker picker;
    picker.setCurrentPage(2026, 12);
    const auto *month = picker.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("Desember"));
    QTableView *days = daysOf(picker);
    ASSERT_TRUE(days);
    QStringList names;
    // Row 0 of the calendar's model holds the weekday names, and column 0 is the first day of the
    // week, here Monday.
    for (int column = 0; column < 7; ++column)
        names << days->model()->data(days->model()->index(0, column)).toString();
    EXPECT_EQ(names, QStringList({"Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"}));
}

// Keys typed into the days, from 15 July 2023, and the selection they leave.
TEST(DateRangePickerTest, KeysMoveTheDayAndPickARange)
{
    const QDate start(2023, 7, 15);
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const Key left{Qt::Key_Left}, right{Qt::Key_Right}, down{Qt::Key_Down}, enter{Qt::Key_Return};
    const Key shiftLeft{Qt::Key_Left, Qt::ShiftModifier}, shiftRight{Qt::Key_Right, Qt::ShiftModifier},
        shiftDown{Qt::Key_Down, Qt::ShiftModifier};
    struct Case {
        const char *what;
        std::vector<Key> keys;
        std::optional<DateRangeSelection> selection;
    };
    // Plain arrows move the current day without picking it, and Enter acts like a click on it.
    // Shift with an arrow keeps the day it started from as one end: from the 15th, right, right,
    // down passes 16 and 17 and ends at 24, giving 15 to 24 July. A plain arrow ends the stretch,
    // so after Shift+Right to 16, Right moves to 17 and the next Shift+Right gives 17 to 18.
    const std::vector<Case> cases = {
        {"arrows alone pick nothing", {right, down}, std::nullopt},
        {"Enter picks the first day", {right, enter}, DateRangeSelection{QDate(2023, 7, 16), std::nullopt}},
        {"Enter on the first, then the last day",
         {enter, right, right, enter},
         DateRangeSelection{start, QDate(2023, 7, 17)}},
        {"Enter on a last day before the first",
         {enter, left, enter},
         DateRangeSelection{QDate(2023, 7, 14), start}},
        {"Shift and arrows stretch from where they began",
         {shiftRight, shiftRight, shiftDown},
         DateRangeSelection{start, QDate(2023, 7, 24)}},
        {"Shift stretches to the left too",
         {shiftLeft, shiftLeft},
         DateRangeSelection{QDate(2023, 7, 13), start}},
        {"a new stretch starts where the day is",
         {shiftRight, right, shiftRight},
         DateRangeSelection{QDate(2023, 7, 17), QDate(2023, 7, 18)}},
        {"Enter twice on one day",
         {down, enter, enter},
         DateRangeSelection{QDate(2023, 7, 22), QDate(2023, 7, 22)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DateRangePicker picker;
        // This sets where the keys start from and must not count as a pick, as the case with
        // arrows alone shows by expecting no selection.
        picker.setSelectedDate(start);
        picker.show();
        QTableView *days = daysOf(picker);
        ASSERT_TRUE(days);
        days->setFocus();
        for (const Key &key : c.keys)
            QTest::keyClick(days, key.key, key.modifiers);
        EXPECT_EQ(picker.selection(), c.selection);
    }
}

// A double click chooses its day alone, whatever was picked before.
TEST(DateRangePickerTest, ADoubleClickChoosesOneDay)
{
    const QDate day(2023, 7, 19);
    // The second round starts with 3 July as an open first day. If the double click counted as one
    // more click, the result would be 3 to 19 July.
    for (const std::vector<QDate> &before : std::vector<std::vector<QDate>>{{}, {QDate(2023, 7, 3)}}) {
        DateRangePicker picker;
        picker.setSelectedDate(day);
        picker.resize(400, 300);
        picker.show();
        for (const QDate &picked : before)
            picker.pick(picked);
        QTableView *days = daysOf(picker);
        ASSERT_TRUE(days);
        QModelIndex cell;
        // Row 0 is skipped because it holds the weekday names. The text "19" is unambiguous, since
        // the neighbouring months only lend their last or first few days to the grid.
        for (int row = 1; row < days->model()->rowCount() && !cell.isValid(); ++row)
            for (int column = 0; column < 7; ++column)
                if (days->model()->data(days->model()->index(row, column)).toString() == QStringLiteral("19"))
                    cell = days->model()->index(row, column);
        ASSERT_TRUE(cell.isValid());
        QTest::mouseDClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(cell).center());
        EXPECT_EQ(picker.selection(), (DateRangeSelection{day, day})) << before.size();
    }
}

TEST(DateRangePickerTest, QuickRangesAreCountedFromToday)
{
    struct Case {
        QDate today;
        std::vector<std::pair<QDate, QDate>> ranges; // in the order offered
    };
    // "7 Hari" includes today, so 15 March goes back to 9 March. Month and year ranges end today,
    // not at the end of the period. On 1 January the month and the year shrink to that one day,
    // while yesterday, the last seven days and last month reach back into 2025.
    const std::vector<Case> cases = {
        {QDate(2026, 3, 15),
         {{QDate(2026, 3, 15), QDate(2026, 3, 15)},
          {QDate(2026, 3, 14), QDate(2026, 3, 14)},
          {QDate(2026, 3, 9), QDate(2026, 3, 15)},
          {QDate(2026, 3, 1), QDate(2026, 3, 15)},
          {QDate(2026, 2, 1), QDate(2026, 2, 28)},
          {QDate(2026, 1, 1), QDate(2026, 3, 15)}}},
        {QDate(2026, 1, 1),
         {{QDate(2026, 1, 1), QDate(2026, 1, 1)},
          {QDate(2025, 12, 31), QDate(2025, 12, 31)},
          {QDate(2025, 12, 26), QDate(2026, 1, 1)},
          {QDate(2026, 1, 1), QDate(2026, 1, 1)},
          {QDate(2025, 12, 1), QDate(2025, 12, 31)},
          {QDate(2026, 1, 1), QDate(2026, 1, 1)}}},
    };
    for (const Case &c : cases) {
        const std::vector<QuickRange> ranges = QuickRange::asOf(c.today);
        QStringList names;
        std::vector<std::pair<QDate, QDate>> spans;
        for (const QuickRange &range : ranges) {
            names << range.name;
            spans.emplace_back(range.first, range.last);
        }
        EXPECT_EQ(names,
                  QStringList({"Hari Ini", "Kemarin", "7 Hari", "Bulan Ini", "Bulan Lalu", "Tahun Ini"}));
        EXPECT_EQ(spans, c.ranges) << c.today.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
