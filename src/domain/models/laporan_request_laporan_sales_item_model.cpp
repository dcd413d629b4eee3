/*
 * Builds the query pairs of the item sales report, listing all five keys even when a filter is
 * empty text.
 */
#include "domain/models/laporan_request_laporan_sales_item_model.h"

QueryParams RequestLaporanSalesItemModel::toQuery() const
{
    return {{QStringLiteral("start_date"), startDate},
            {QStringLiteral("end_date"), endDate},
            {QStringLiteral("barcode"), barcode},
            {QStringLiteral("kode_kategori"), kodeKategori},
            {QStringLiteral("type"), type}};
}
