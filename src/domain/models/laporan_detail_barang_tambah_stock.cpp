#include "domain/models/laporan_detail_barang_tambah_stock.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

detailBarangTambahStock detailBarangTambahStock::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "barcode"), jsonfields::requiredText(json, "nama_barang"),
            jsonfields::requiredWholeNumber(json, "qty"),
            jsonfields::requiredWholeNumber(json, "harga_satuan"),
            jsonfields::requiredWholeNumber(json, "margin")};
}
