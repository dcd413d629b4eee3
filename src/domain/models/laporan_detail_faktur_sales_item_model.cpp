#include "domain/models/laporan_detail_faktur_sales_item_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

DetailFakturSalesItemModel DetailFakturSalesItemModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "no_transaksi"),
            jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredText(json, "kasir"),
            jsonfields::requiredWholeNumber(json, "qty"),
            jsonfields::requiredWholeNumber(json, "harga_jual"),
            jsonfields::requiredWholeNumber(json, "diskon"),
            jsonfields::requiredWholeNumber(json, "sub_total")};
}
