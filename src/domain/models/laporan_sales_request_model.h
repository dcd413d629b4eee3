#pragma once

#include "domain/client/query_params.h"

#include <QString>
#include <optional>

// The filters of a report request: sales by invoice; an absent invoice number is sent as the bare key.
// Dates are "yyyy-MM-dd".
struct LaporanSalesRequestModel {
    QString endDate;
    QString startDate;
    std::optional<QString> startFaktur;
    std::optional<QString> endFaktur;

    // The query string: "end_date", "start_date", "start_faktur", "end_faktur", in this order.
    QueryParams toQuery() const;
    bool operator==(const LaporanSalesRequestModel &other) const = default;
};
