#pragma once

#include "domain/models/day_range.h"

// The periods the summary page compares, as of one day.
class SummaryPeriods
{
public:
    static constexpr int chartDays = 30;
    static constexpr int promoDays = 7;

    explicit SummaryPeriods(QDate today) : m_today(today) {}

    QDate today() const { return m_today; }
    DayRange day() const { return {m_today, m_today}; }
    DayRange previousDay() const;
    // This month up to today.
    DayRange month() const;
    // The same days of the month before (up to its last day when it is shorter): a month that
    // has just begun is compared with as many days, not with a whole month.
    DayRange previousMonth() const;
    // The chartDays days up to today.
    DayRange lastDays() const;
    // Every day one of the above needs: one request covers them all.
    DayRange fetched() const;

private:
    QDate m_today;
};
