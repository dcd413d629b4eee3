#include "domain/models/laporan_margin_per_faktur_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanMarginPerFakturModel LaporanMarginPerFakturModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredWholeNumber(json, "margin_disc");
    return {jsonfields::requiredText(json, "no_transaksi"), jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredWholeNumber(json, "discount"),
            jsonfields::requiredList<detailBarangLaporanMarginPerFakturModel>(json, "detail_barang")};
}
