#include "widgets/date_range_picker.h"

#include <QSignalSpy>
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
        EXPECT_EQ(reported.count(), qsizetype(c.clicks.size()));
    }
}

} // namespace
