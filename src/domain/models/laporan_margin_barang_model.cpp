#include "domain/models/laporan_margin_barang_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanMarginBarangModel LaporanMarginBarangModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "kode_barang"), jsonfields::requiredText(json, "nama_barang"),
            jsonfields::requiredList<detailMarginBarangModel>(json, "detail_barang")};
}
