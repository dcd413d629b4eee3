#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One new item; every key may be missing or null.
struct detailTambahBarangLaporan {
    QString kodeBarang;
    QString barcode;
    QString namaBarang;
    QString satuan;
    QString namaSupplier;
    qint64 quantity = 0;

    // Missing or null keys read as "-" (texts) and 0 (the quantity); throws on another kind.
    static detailTambahBarangLaporan fromJson(const nlohmann::json &json);
    bool operator==(const detailTambahBarangLaporan &other) const = default;
};
