#pragma once

#include "domain/models/laporan_detail_margin_barang_model.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One item of the gross margin per item with its sales.
struct LaporanMarginBarangModel {
    QString kodeBarang;
    QString namaBarang;
    std::vector<detailMarginBarangModel> detailBarang;

    // Throws when a key is missing or holds another kind of value.
    static LaporanMarginBarangModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanMarginBarangModel &other) const = default;
};
