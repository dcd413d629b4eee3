#include "domain/models/laporan_detail_laporan_sales_item_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

DetailLaporanSalesItemModel DetailLaporanSalesItemModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredText(json, "kode_barang");
    return {jsonfields::requiredText(json, "nama_barang"),
            jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredWholeNumber(json, "harga_jual"),
            jsonfields::requiredWholeNumber(json, "qty"),
            jsonfields::requiredWholeNumber(json, "diskon"),
            jsonfields::requiredWholeNumber(json, "sub_total")};
}
