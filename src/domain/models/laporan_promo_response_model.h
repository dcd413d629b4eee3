#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One use of a promotion in a sale.
struct LaporanPromoResponseModel {
    QString barcode;
    QString deskripsi;
    QString hadiah;
    QString kodePromo;
    QString namaBarang;
    QString noTransaksi;
    qint64 quantity = 0;

    // Throws when a key is missing or holds another kind of value.
    static LaporanPromoResponseModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanPromoResponseModel &other) const = default;
};
