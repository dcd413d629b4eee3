/*
 * Reads one summary group from JSON, checking "_id" first and then keeping only the item list.
 */
#include "domain/models/laporan_sales_item_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanSalesItemModel LaporanSalesItemModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredText(json, "_id");
    return {jsonfields::requiredList<DetailLaporanSalesItemModel>(json, "detail_barang")};
}
