#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: promotion sales; "kode_promo" is "-" for every promotion.
// Dates are "yyyy-MM-dd".
struct RequestLaporanPromoModel {
    QString startDate;
    QString endDate;
    QString kodePromo;

    // The query string: "start_date", "end_date", "kode_promo", in this order.
    QueryParams toQuery() const;
    bool operator==(const RequestLaporanPromoModel &other) const = default;
};
