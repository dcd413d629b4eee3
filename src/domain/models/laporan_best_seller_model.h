#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One best-selling item.
struct LaporanBestSellerModel {
    QString barcode;
    QString namaBarang;
    qint64 stock = 0;
    qint64 hargaBeli = 0;
    qint64 subTotalBeli = 0;
    qint64 qtyJual = 0;
    qint64 hargaJual = 0;
    qint64 subTotalJual = 0;

    // Throws when a key is missing or holds another kind of value.
    static LaporanBestSellerModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanBestSellerModel &other) const = default;
};
