#include "domain/models/laporan_detail_margin_barang_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

detailMarginBarangModel detailMarginBarangModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredText(json, "barcode");
    return {jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredWholeNumber(json, "qty"),
            jsonfields::requiredWholeNumber(json, "harga_beli"),
            jsonfields::requiredWholeNumber(json, "modal"),
            jsonfields::requiredWholeNumber(json, "harga_jual"),
            jsonfields::requiredWholeNumber(json, "dijual"),
            jsonfields::requiredWholeNumber(json, "margin"),
            jsonfields::requiredWholeNumber(json, "discount")};
}
