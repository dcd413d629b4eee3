#pragma once

#include "domain/models/laporan_detail_barang_laporan_margin_per_faktur_model.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

// One invoice of the gross margin per invoice; "discount" is its promotion discount.
// "margin_disc" must be present with the right kind of value but is not kept.
struct LaporanMarginPerFakturModel {
    QString noTransaksi;
    QString tanggal;
    qint64 discount = 0;
    std::vector<detailBarangLaporanMarginPerFakturModel> detailBarang;

    // Throws when a key is missing or holds another kind of value.
    static LaporanMarginPerFakturModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanMarginPerFakturModel &other) const = default;
};
