/*
 * Reads one day's added items from JSON; the date stays text and is not checked as a date.
 */
#include "domain/models/laporan_tambah_barang_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

LaporanTambahBarangModel LaporanTambahBarangModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "tanggal"),
            jsonfields::requiredList<detailTambahBarangLaporan>(json, "detail_barang")};
}
