#include "domain/models/laporan_persediaan_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanPersediaanModel LaporanPersediaanModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "kode_barang"),
            jsonfields::requiredText(json, "barcode"),
            jsonfields::requiredText(json, "nama_barang"),
            jsonfields::requiredText(json, "nama_supplier"),
            jsonfields::requiredWholeNumber(json, "harga_beli"),
            jsonfields::requiredText(json, "last_jual"),
            jsonfields::requiredWholeNumber(json, "harga_jual"),
            jsonfields::requiredNumber(json, "disc"),
            jsonfields::requiredWholeNumber(json, "disc_rp"),
            jsonfields::requiredWholeNumber(json, "stock_toko"),
            jsonfields::requiredWholeNumber(json, "stock_return")};
}
