#pragma once

#include "domain/models/laporan_detail_barang_tambah_stock.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One damaged-goods document (written off, taken out or moved).
struct LaporanGabunganStockingModel {
    QString id;
    QString tanggal;
    std::vector<detailBarangTambahStock> detailBarang;

    // Throws when a key is missing or holds another kind of value.
    static LaporanGabunganStockingModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanGabunganStockingModel &other) const = default;
};
