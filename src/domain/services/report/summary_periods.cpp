/*
 * Derives date ranges from m_today alone, with the first and last day both included.
 */
#include "domain/services/report/summary_periods.h"

#include <algorithm>

DayRange SummaryPeriods::previousDay() const
{
    const QDate yesterday = m_today.addDays(-1);
    return {yesterday, yesterday};
}

DayRange SummaryPeriods::month() const
{
    return {QDate(m_today.year(), m_today.month(), 1), m_today};
}

DayRange SummaryPeriods::previousMonth() const
{
    const QDate first = month().first.addMonths(-1);
    // For 31 March 2023 this gives 1 to 28 February, as min(31, 28) is 28.
    return {first, QDate(first.year(), first.month(), std::min(m_today.day(), first.daysInMonth()))};
}

DayRange SummaryPeriods::lastDays() const
{
    return {m_today.addDays(1 - chartDays), m_today};
}

DayRange SummaryPeriods::fetched() const
{
    // Either can start first: on 1 March 2023 the chart reaches back to 31 January, before 1
    // February.
    return {std::min(previousMonth().first, lastDays().first), m_today};
}
