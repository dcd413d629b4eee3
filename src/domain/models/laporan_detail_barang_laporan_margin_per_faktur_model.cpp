#include "domain/models/laporan_detail_barang_laporan_margin_per_faktur_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

detailBarangLaporanMarginPerFakturModel
detailBarangLaporanMarginPerFakturModel::fromJson(const nlohmann::json &json)
{
    jsonfields::requiredText(json, "barcode");
    return {
        jsonfields::requiredText(json, "kode_barang"),  jsonfields::requiredText(json, "nama_barang"),
        jsonfields::requiredWholeNumber(json, "qty"),   jsonfields::requiredWholeNumber(json, "harga_beli"),
        jsonfields::requiredWholeNumber(json, "modal"), jsonfields::requiredWholeNumber(json, "harga_jual"),
        jsonfields::requiredWholeNumber(json, "margin")};
}
