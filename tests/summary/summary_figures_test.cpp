// The summary page's texts and sums on their own: the Indonesian amount forms, the compared
// periods and the figures over small sets of records.
#include "domain/services/report/shop_summary.h"
#include "domain/services/report/summary_periods.h"
#include "utility/amount_text.h"

#include <gtest/gtest.h>

namespace
{

// Short amounts use a decimal comma, at most one decimal and the unit that fits the rounded value,
// with a minus placed before "Rp".
TEST(AmountTextTest, ShortFormOfAxes)
{
    // Most amounts sit beside an edge. 999949 is 999,949 thousand and still rounds down to 999,9
    // rb, while 1250000 is exactly 1,25 million and its half goes up to 1,3 jt. A zero decimal is
    // dropped, so 1000 reads "1 rb" and not "1,0 rb".
    const std::vector<std::pair<qint64, QString>> cases = {
        {0, "Rp 0"},
        {850, "Rp 850"},
        {999, "Rp 999"},
        {1000, "Rp 1 rb"},
        {1500, "Rp 1,5 rb"},
        {850000, "Rp 850 rb"},
        {999949, "Rp 999,9 rb"},
        {999960, "Rp 1 jt"}, // rounds up into the next unit, never "1.000 rb"
        {1200000, "Rp 1,2 jt"},
        {1250000, "Rp 1,3 jt"},
        {12345678, "Rp 12,3 jt"},
        {3400000000, "Rp 3,4 M"},
        {1500000000000, "Rp 1,5 T"},
        {-1200000, "-Rp 1,2 jt"},
    };
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(AmountText::shortRupiah(amount), text) << amount;
}

TEST(AmountTextTest, FullFormAndCounts)
{
    // The full form keeps each digit and groups by three with dots, so amounts below 1000 have no
    // separator.
    const std::vector<std::pair<qint64, QString>> cases = {
        {0, "Rp 0"}, {500, "Rp 500"}, {12500, "Rp 12.500"}, {1234567, "Rp 1.234.567"}, {-500, "-Rp 500"},
    };
    for (const auto &[amount, text] : cases)
        EXPECT_EQ(AmountText::fullRupiah(amount), text) << amount;
    // A count is grouped like an amount but carries no "Rp".
    EXPECT_EQ(AmountText::count(12345), "12.345");
}

TEST(AmountTextTest, ChangeAgainstThePeriodBefore)
{
    struct Case {
        qint64 current, previous;
        QString text;
    };
    // The percentage is the difference divided by the size of the earlier value, without its sign:
    // 50 against -100 is 150 / 100, a rise of 150%, where dividing by -100 would turn the arrow
    // round. An earlier value of 0 can't be divided by, so any gain reads "baru" and 0 against 0
    // reads as no change.
    const std::vector<Case> cases = {
        {1125, 1000, "↑ 12,5%"}, {970, 1000, "↓ 3%"},    {1000, 1000, "= 0%"},
        {0, 0, "= 0%"},          {500, 0, "↑ baru"},     {0, 800, "↓ 100%"},
        {3000, 1000, "↑ 200%"},  {10000, 10001, "= 0%"}, // below half a tenth of a percent
        {-50, 100, "↓ 150%"},    {50, -100, "↑ 150%"},   // a margin that turned
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountText::change(c.current, c.previous), c.text) << c.current << " vs " << c.previous;
}

TEST(AmountTextTest, IndonesianDayNames)
{
    // 14 December 2026 is a Monday.
    const QDate monday(2026, 12, 14);
    // The list starts at Monday to match the start date, so adding i days to it must give
    // names[i].
    const QStringList names = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(AmountText::dayName(monday.addDays(i)), names[i]);
    EXPECT_EQ(AmountText::shortDayName(monday), "Sen");
    EXPECT_EQ(AmountText::longDate(monday), "Senin, 14 Desember 2026");
}

TEST(SummaryPeriodsTest, ComparedPeriods)
{
    struct Case {
        QDate today;
        DayRange month, previousMonth, lastDays, fetched;
    };
    // On 15 December the month so far has 15 days and is set against 1 to 15 November. The 30 days
    // take in today, so they start on 16 November. The fetched range starts at the earlier of the
    // two starts: on 1 March the 30 days begin on 31 January, one day before the previous month
    // does.
    const std::vector<Case> cases = {
        {{2026, 12, 15},
         {{2026, 12, 1}, {2026, 12, 15}},
         {{2026, 11, 1}, {2026, 11, 15}},
         {{2026, 11, 16}, {2026, 12, 15}},
         {{2026, 11, 1}, {2026, 12, 15}}},
        // A longer month than the one before: compared with the whole shorter month.
        {{2026, 3, 31},
         {{2026, 3, 1}, {2026, 3, 31}},
         {{2026, 2, 1}, {2026, 2, 28}},
         {{2026, 3, 2}, {2026, 3, 31}},
         {{2026, 2, 1}, {2026, 3, 31}}},
        // Across the year; the 30 days reach further back than the month before.
        {{2027, 1, 1},
         {{2027, 1, 1}, {2027, 1, 1}},
         {{2026, 12, 1}, {2026, 12, 1}},
         {{2026, 12, 3}, {2027, 1, 1}},
         {{2026, 12, 1}, {2027, 1, 1}}},
        {{2026, 3, 1},
         {{2026, 3, 1}, {2026, 3, 1}},
         {{2026, 2, 1}, {2026, 2, 1}},
         {{2026, 1, 31}, {2026, 3, 1}},
         {{2026, 1, 31}, {2026, 3, 1}}},
    };
    for (const Case &c : cases) {
        const SummaryPeriods periods(c.today);
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(periods.day(), (DayRange{c.today, c.today}));
        EXPECT_EQ(periods.previousDay(), (DayRange{c.today.addDays(-1), c.today.addDays(-1)}));
        EXPECT_EQ(periods.month(), c.month);
        EXPECT_EQ(periods.previousMonth(), c.previousMonth);
        EXPECT_EQ(periods.lastDays(), c.lastDays);
        // daysTo leaves out the starting day, hence the + 1: 2 to 31 March is 29 steps but 30
        // days.
        EXPECT_EQ(periods.lastDays().first.daysTo(periods.lastDays().last) + 1, SummaryPeriods::chartDays);
        EXPECT_EQ(periods.fetched(), c.fetched);
    }
}

// The model is filled by position, so a change in its field order must be followed here. total
// goes into two fields, and the fifth is total - margin, which keeps each record's sums
// consistent.
LaporanPenjualanKasirModel cashierDay(const QString &kasir, const QString &day, qint64 total, qint64 margin)
{
    return {kasir, day, total, 0, total - margin, total, margin};
}

TEST(ShopSummaryTest, SumsOverTheDaysOfARange)
{
    // The totals double from record to record, so a sum reveals which records went into it: 7000
    // can only be 1000 + 2000 + 4000.
    const std::vector<LaporanPenjualanKasirModel> records = {
        cashierDay("kasir1", "2026-12-13", 1000, 100),   cashierDay("kasir2", "2026-12-13", 2000, 300),
        cashierDay("kasir1", "2026-12-15", 4000, 500),   cashierDay("kasir3", "2026-12-16", 8000, 900),
        cashierDay("kasir2", "2026-11-30", 16000, -200),
    };
    // Both ends belong to the range, so the sales of the 13th and the 15th count while those of
    // the 16th don't.
    const DayRange range{{2026, 12, 13}, {2026, 12, 15}};
    EXPECT_EQ(ShopSummary::sales(records, range), 7000);
    EXPECT_EQ(ShopSummary::margin(records, range), 900);
    EXPECT_EQ(ShopSummary::margin(records, {{2026, 11, 30}, {2026, 11, 30}}), -200);
    // Every day of the range, one without sales at 0, nothing from outside it.
    EXPECT_EQ(ShopSummary::dailySales(records, range),
              (std::vector<DaySales>{{{2026, 12, 13}, 3000}, {{2026, 12, 14}, 0}, {{2026, 12, 15}, 4000}}));
    // December takes in kasir3 but not kasir2's 16000 of November. kasir1's two days are merged
    // into 5000, and the result is not ordered by amount.
    EXPECT_EQ(ShopSummary::salesPerCashier(records, {{2026, 12, 1}, {2026, 12, 31}}),
              (std::vector<NamedSales>{{"kasir1", 5000}, {"kasir2", 2000}, {"kasir3", 8000}}));

    // Invoices are counted by their date alone; the other fields keep their defaults.
    std::vector<LaporanSalesModel> invoices(3);
    invoices[0].tanggal = "2026-12-15";
    invoices[1].tanggal = "2026-12-15";
    invoices[2].tanggal = "2026-12-14";
    EXPECT_EQ(ShopSummary::invoices(invoices, {{2026, 12, 15}, {2026, 12, 15}}), 2);
    EXPECT_EQ(ShopSummary::invoices(invoices, range), 3);
}

TEST(ShopSummaryTest, ItemsOutOfStockAndPromotionsEnding)
{
    // Stock of zero and stock below zero both count as out, which gives 2 here.
    std::vector<LaporanPersediaanModel> items(4);
    items[0].stockToko = 5;
    items[1].stockToko = 0;
    items[2].stockToko = -3;
    items[3].stockToko = 1;
    EXPECT_EQ(ShopSummary::itemsOutOfStock(items), 2);

    const QDate today(2026, 12, 15);
    const auto promo = [](const QString &end, bool active) {
        PromoModel model;
        model.berlakuPromo = end;
        model.isActive = active;
        return model;
    };
    const std::vector<PromoModel> promos = {
        promo("2026-12-15", true),  // ends today
        promo("2026-12-21", true),  // the seventh day
        promo("2026-12-22", true),  // the eighth day: not yet
        promo("2026-12-14", false), // ended yesterday
        promo("2026-12-18", false), // used up
        promo("2026-12-17T00:00:00.000Z", true),
    };
    // Today is the first of the seven days, so the 21st is in and the 22nd is out. The third match
    // is the 17th, whose end date carries a time; the 18th falls in the window but is inactive.
    EXPECT_EQ(ShopSummary::promosEnding(promos, today, SummaryPeriods::promoDays), 3);
}

} // namespace
