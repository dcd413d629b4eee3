#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: a period only: stock added, items added and the damaged-goods reports.
// Dates are "yyyy-MM-dd".
struct LaporanRequestDateModel {
    QString startDate;
    QString endDate;

    // The query string: "start_date", "end_date", in this order.
    QueryParams toQuery() const;
    bool operator==(const LaporanRequestDateModel &other) const = default;
};
