/*
 * Reads one item and its invoices from JSON; the item code is checked first and then dropped, so
 * an item without it fails.
 */
#include "domain/models/laporan_sales_item_model_detail.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanSalesItemModelDetail LaporanSalesItemModelDetail::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredText(json, "kode_barang");
    return {jsonfields::requiredText(json, "nama_barang"),
            jsonfields::requiredList<DetailFakturSalesItemModel>(json, "detail_faktur")};
}
