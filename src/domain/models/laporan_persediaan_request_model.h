#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: stock on hand.
// Dates are "yyyy-MM-dd".
struct LaporanPersediaanRequestModel {
    QString kodeSubKategori;
    QString sortBy;

    // The query string: "kode_sub_kategori", "sort_by", in this order.
    QueryParams toQuery() const;
    bool operator==(const LaporanPersediaanRequestModel &other) const = default;
};
