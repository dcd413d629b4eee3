/*
 * Reads one stock delivery from JSON; number and date are both texts filled by position, so their
 * order here matters.
 */
#include "domain/models/laporan_tambah_stock_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanTambahStockModel LaporanTambahStockModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "no_kirim"), jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredList<detailBarangTambahStock>(json, "detail_barang")};
}
