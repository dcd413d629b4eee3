#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One item on hand.
struct LaporanPersediaanModel {
    QString kodeBarang;
    QString barcode;
    QString namaBarang;
    QString namaSupplier;
    qint64 hargaBeli = 0;
    QString lastJual;
    qint64 hargaJual = 0;
    double disc = 0; // percent; items allow 12.5
    qint64 discRp = 0;
    qint64 stockToko = 0;
    qint64 stockReturn = 0;

    // Throws when a key is missing or holds another kind of value.
    static LaporanPersediaanModel fromJson(const nlohmann::json &json);
    bool operator==(const LaporanPersediaanModel &other) const = default;
};
