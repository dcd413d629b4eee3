#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One counted line of a stock count: one per barcode. `selisih` is always the counted quantity
// minus the system stock, so every difference in a report has the same sign.
struct DetailBarang {
    QString barcode;
    qint64 harga = 0; // the discounted selling price shown while counting
    QString kodeSatuan;
    QString kodeBarang;
    QString namaBarang;
    qint64 stock = 0; // system stock when the barcode was first counted
    qint64 quantity = 0;
    qint64 selisih = 0;
    QString waktu; // time of day of the first count
    QString noStockOpname;
    QString location;

    // All eleven keys required, of their kinds; throws otherwise.
    static DetailBarang fromJson(const nlohmann::json &json);
    // The eleven keys in member order.
    nlohmann::ordered_json toJson() const;

    DetailBarang copyWith(qint64 newQuantity, qint64 newSelisih) const;

    bool operator==(const DetailBarang &other) const = default;
};
