#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The sales of one cashier on one day.
// "saldo_akhir", "saldo_awal" must be present with the right kind of value but are not kept.
struct LaporanPenjualanKasirModel {
    QString kasir;
    QString tanggal;
    qint64 subTotal = 0;
    qint64 diskon = 0;
    qint64 hargaBeli = 0;
    qint64 totalJual = 0;
    qint64 margin = 0;

    // Throws when a key is missing or holds another kind of value.
    static LaporanPenjualanKasirModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanPenjualanKasirModel &other) const = default;
};
