/*
 * Checks the shared helpers for dates, numbers and amounts, and the colours, fonts and fixed lists
 * of the application. Functions that depend on the current time read it from the platform clock,
 * so those tests set a fixed clock first; the others depend on their arguments alone.
 */
#include "support/fixed_clock.h"
#include "utility/constant.h"
#include "utility/helper.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

// The clock is global to the process, so what is set here stays in force until it is replaced.
void setNow(const QDateTime &now)
{
    Platform::setClock(std::make_unique<FixedClock>(now));
}

TEST(Helper, TimeIsOnTheTwelveHourClock)
{
    // Half past midnight and half past noon give the same text, since no am or pm is written;
    // hours from 13 on lose 12, as 14 becomes 02.
    const std::vector<std::pair<QTime, QString>> cases{
        {QTime(0, 30), "12:30:00"},   {QTime(12, 30), "12:30:00"},     {QTime(14, 5, 9), "02:05:09"},
        {QTime(9, 0, 1), "09:00:01"}, {QTime(23, 59, 59), "11:59:59"},
    };
    for (const auto &[time, text] : cases) {
        setNow(QDateTime(QDate(2023, 7, 3), time));
        EXPECT_EQ(Helper::getTime(), text) << time.toString().toStdString();
    }
    // The loop leaves the clock at its last case, so the time is set again for the checks on the
    // date.
    setNow(QDateTime(QDate(2023, 7, 3), QTime(14, 5, 9)));
    EXPECT_EQ(Helper::getToday(), "03-07-2023");
    EXPECT_EQ(Helper::getTodayDetail(), "Print on : 03-07-2023 : 02:05:09");
}

TEST(Helper, DatesAreRewrittenWithoutTimeZoneConversion)
{
    EXPECT_EQ(Helper::convertDate("2023-07-03"), "03-07-2023");
    // Only the part before the T is used. Converted to local time, 22:15 UTC would already be the
    // next day in zones two or more hours ahead.
    EXPECT_EQ(Helper::convertDateIndo("2023-07-03T22:15:00.000Z"), "03-07-2023");
    EXPECT_EQ(Helper::convertDateIndo("2023-12-31T23:59:59.999Z"), "31-12-2023");
    EXPECT_EQ(Helper::convertDateOnly(QDate(2023, 7, 3)), "2023-07-03");
    EXPECT_EQ(Helper::convertDateOnlyIndo(QDate(2023, 7, 3)), "03-07-2023");
    // A date with a missing part, or with none before the T, throws instead of giving a
    // half-filled text.
    EXPECT_THROW(Helper::convertDate("2023-07"), std::invalid_argument);
    EXPECT_THROW(Helper::convertDateIndo("T10:00"), std::invalid_argument);
}

// Two ways of reading: formatNumber and formatDouble accept only a complete number, with empty
// text as zero, while getNumberOnly picks the digits out of any text.
TEST(Helper, NumbersAreReadFromText)
{
    EXPECT_EQ(Helper::formatNumber(""), 0);
    EXPECT_EQ(Helper::formatNumber("0042"), 42);
    EXPECT_EQ(Helper::formatNumber("-15"), -15);
    EXPECT_THROW(Helper::formatNumber("1,000"), std::invalid_argument);
    EXPECT_THROW(Helper::formatNumber("12a"), std::invalid_argument);
    EXPECT_DOUBLE_EQ(Helper::formatDouble(""), 0);
    EXPECT_DOUBLE_EQ(Helper::formatDouble("12.5"), 12.5);
    EXPECT_THROW(Helper::formatDouble("x"), std::invalid_argument);

    EXPECT_EQ(Helper::getNumberOnly("Rp 1.250.000"), 1250000);
    EXPECT_EQ(Helper::getNumberOnly("1,234"), 1234);
    // The minus is dropped like any other character that is not a digit, so this function cannot
    // return a negative amount.
    EXPECT_EQ(Helper::getNumberOnly("-5"), 5);
    EXPECT_EQ(Helper::getNumberOnly("tanpa angka"), 0);
    // Twenty digits exceed 64 bits, which throws rather than wraps.
    EXPECT_THROW(Helper::getNumberOnly("12345678901234567890"), std::invalid_argument);
}

TEST(Helper, AmountsUseCommaGroupsAndAMinusBeforeThePrefix)
{
    EXPECT_EQ(Helper::formatCurrencyIDR(1250000), "1,250,000");
    EXPECT_EQ(Helper::formatCurrencyIDR(-1500), "-1,500");
    EXPECT_EQ(formatNumber(1250000), "1,250,000");
    EXPECT_EQ(formatNumber(999), "999");
    EXPECT_EQ(formatNumber(0), "0");

    EXPECT_EQ(calculateTotalFromList(true, {1000, 2500}), "Rp. 3,500");
    EXPECT_EQ(calculateTotalFromList(false, {1000, 2500}), "3,500");
    EXPECT_EQ(calculateTotalFromList(false, {0}), "0");
    // The sum is -200, and its sign goes before the prefix, not between prefix and digits.
    EXPECT_EQ(calculateTotalFromList(true, {-300, 100}), "-Rp. 200");
    EXPECT_EQ(calculateGrandTotalFromList(true, {{1000, 2000}, {500}}), "Rp. 3,500");
    // Both arguments are added up before the subtraction: 3,500 - (700 + 300) = 2,500. The lists
    // need not have the same shape.
    EXPECT_EQ(calculateGrandTotalSubtractFromList({{1000, 2000}, {500}}, {700, 300}), "Rp. 2,500");
    EXPECT_EQ(calculateGrandTotalSubtractFromList({{100}}, {300}), "-Rp. 200");
}

// Empty lists, outer or inner, add nothing to a total; the prefix is still written.
TEST(Helper, ATotalOverNothingIsZero)
{
    EXPECT_EQ(calculateTotalFromList(false, {}), "0");
    EXPECT_EQ(calculateTotalFromList(true, {}), "Rp. 0");
    EXPECT_EQ(calculateGrandTotalFromList(true, {}), "Rp. 0");
    EXPECT_EQ(calculateGrandTotalFromList(false, {{}, {}}), "0");
    EXPECT_EQ(calculateGrandTotalFromList(true, {{1000}, {}}), "Rp. 1,000");
    EXPECT_EQ(calculateGrandTotalSubtractFromList({}, {}), "Rp. 0");
    EXPECT_EQ(calculateGrandTotalSubtractFromList({{500}, {}}, {}), "Rp. 500");
}

TEST(Constant, ColoursAndReportKinds)
{
    EXPECT_EQ(Constant::fieldBackground(), QColor("#f0f3f4"));
    EXPECT_EQ(Constant::fieldBackgroundDisabled(), QColor("#e3bfbf"));
    EXPECT_EQ(Constant::grey(), QColor("#767676"));
    EXPECT_EQ(Constant::red(), QColor("#fe6862"));
    EXPECT_EQ(Constant::green(), QColor("#04c35c"));
    EXPECT_EQ(Constant::jenisLaporan(), (QStringList{"DETAIL", "REKAP"}));
    EXPECT_EQ(Constant::title().family(), "Poppins");
    EXPECT_EQ(Constant::title().weight(), QFont::Bold);
    EXPECT_EQ(Constant::sansSubtitle().family(), "PT Sans");
    // Both names must give the same font, so changing one alone fails here.
    EXPECT_EQ(Constant::sansTitleMenu(), Constant::sansSubtitle());
}

} // namespace
