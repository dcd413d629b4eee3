#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: gross margin per item.
// Dates are "yyyy-MM-dd".
struct RequestLaporanMarginBarangModel {
    QString startDate;
    QString endDate;
    QString barcode;

    // The query string: "start_date", "end_date", "barcode", in this order.
    QueryParams toQuery() const;
    bool operator==(const RequestLaporanMarginBarangModel &other) const = default;
};
