#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: cashier period; "kasir" is a user id or "semua".
// Dates are "yyyy-MM-dd".
struct RequestLaporanPenjualanKasirModel {
    QString startDate;
    QString endDate;
    QString kasir;

    // The query string: "start_date", "end_date", "kasir", in this order.
    QueryParams toQuery() const;
    bool operator==(const RequestLaporanPenjualanKasirModel &other) const = default;
};
