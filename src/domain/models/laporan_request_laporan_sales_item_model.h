#pragma once

#include "domain/client/query_params.h"

#include <QString>

// The filters of a report request: sales by item; "type" is "DETAIL" or "REKAP", "ALL" stands for any item or
// sub-category. Dates are "yyyy-MM-dd".
struct RequestLaporanSalesItemModel {
    QString startDate;
    QString endDate;
    QString barcode;
    QString kodeKategori;
    QString type;

    // The query string: "start_date", "end_date", "barcode", "kode_kategori", "type", in this order.
    QueryParams toQuery() const;
    bool operator==(const RequestLaporanSalesItemModel &other) const = default;
};
