#include "domain/models/laporan_promo_response_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanPromoResponseModel LaporanPromoResponseModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "barcode"),        jsonfields::requiredText(json, "deskripsi"),
            jsonfields::requiredText(json, "hadiah"),         jsonfields::requiredText(json, "kode_promo"),
            jsonfields::requiredText(json, "nama_barang"),    jsonfields::requiredText(json, "no_transaksi"),
            jsonfields::requiredWholeNumber(json, "quantity")};
}
