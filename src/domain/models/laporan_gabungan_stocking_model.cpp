#include "domain/models/laporan_gabungan_stocking_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanGabunganStockingModel LaporanGabunganStockingModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "_id"), jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredList<detailBarangTambahStock>(json, "detail_barang")};
}
