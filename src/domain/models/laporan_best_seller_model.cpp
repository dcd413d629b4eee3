#include "domain/models/laporan_best_seller_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanBestSellerModel LaporanBestSellerModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "barcode"),
            jsonfields::requiredText(json, "nama_barang"),
            jsonfields::requiredWholeNumber(json, "stock"),
            jsonfields::requiredWholeNumber(json, "harga_beli"),
            jsonfields::requiredWholeNumber(json, "sub_total_beli"),
            jsonfields::requiredWholeNumber(json, "qty_jual"),
            jsonfields::requiredWholeNumber(json, "harga_jual"),
            jsonfields::requiredWholeNumber(json, "sub_total_jual")};
}
