#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: gross margin per invoice.
// Dates are "yyyy-MM-dd".
struct RequestLaporanMarginPerFakturModel {
    QString startDate;
    QString endDate;

    // The query string: "start_date", "end_date", in this order.
    QueryParams toQuery() const;
    bool operator==(const RequestLaporanMarginPerFakturModel &other) const = default;
};
