/*
 * Turns the two picked dates into text: each end alone for a request, both together for a printed
 * document.
 */
#include "pages/laporan/report_period.h"

#include "domain/services/pdf/report_frame.h"
#include "utility/helper.h"

QString ReportPeriod::startDate() const
{
    return Helper::convertDateOnly(first);
}

QString ReportPeriod::endDate() const
{
    return Helper::convertDateOnly(last);
}

QString ReportPeriod::text() const
{
    return ReportFrame::period(first, last);
}
