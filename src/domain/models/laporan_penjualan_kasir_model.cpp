#include "domain/models/laporan_penjualan_kasir_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanPenjualanKasirModel LaporanPenjualanKasirModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredWholeNumber(json, "saldo_akhir");
    jsonfields::requiredWholeNumber(json, "saldo_awal");
    return {jsonfields::requiredText(json, "kasir"),
            jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredWholeNumber(json, "sub_total"),
            jsonfields::requiredWholeNumber(json, "diskon"),
            jsonfields::requiredWholeNumber(json, "harga_beli"),
            jsonfields::requiredWholeNumber(json, "total_jual"),
            jsonfields::requiredWholeNumber(json, "margin")};
}
