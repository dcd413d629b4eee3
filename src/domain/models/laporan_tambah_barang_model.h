#pragma once

#include "domain/models/laporan_detail_tambah_barang_laporan.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// The items added on one day.
struct LaporanTambahBarangModel {
    QString tanggal;
    std::vector<detailTambahBarangLaporan> detailBarang;

    // Throws when a key is missing or holds another kind of value.
    static LaporanTambahBarangModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanTambahBarangModel &other) const = default;
};
