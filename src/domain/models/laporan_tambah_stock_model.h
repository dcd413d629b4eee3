#pragma once

#include "domain/models/laporan_detail_barang_tambah_stock.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One stock delivery.
struct LaporanTambahStockModel {
    QString noKirim;
    QString tanggal;
    std::vector<detailBarangTambahStock> detailBarang;

    // Throws when a key is missing or holds another kind of value.
    static LaporanTambahStockModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanTambahStockModel &other) const = default;
};
