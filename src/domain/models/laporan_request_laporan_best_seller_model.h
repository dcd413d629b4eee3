#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: best sellers.
// Dates are "yyyy-MM-dd".
struct RequestLaporanBestSellerModel {
    QString startDate;
    QString endDate;
    QString type;
    qint64 dataLength = 0;

    // The query string: "start_date", "end_date", "type", "data_length", in this order.
    QueryParams toQuery() const;
    bool operator==(const RequestLaporanBestSellerModel &other) const = default;
};
