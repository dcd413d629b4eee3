#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The server's answer to an item look-up while counting: the item and its previous count.
struct StockOpnameDetailItem {
    QString id;
    QString barcode;
    double discJual = 0; // a percent; items allow 12.5
    qint64 discRp = 0;
    QString gambar;
    qint64 hargaBeli = 0;
    qint64 hargaDisc = 0;
    qint64 hargaJual = 0;
    QString kodeBarang;
    QString kodeSatuan;
    QString kodeSubKategori;
    QString kodeSupplier;
    QString namaBarang;
    qint64 qty = 0; // the current system stock
    QString tanggalSoTerakhir;
    QString jamSoTerakhir;
    qint64 stockSoTerakhir = 0;

    // All seventeen keys required; "disc_jual" any JSON number, the other numbers whole. Throws
    // otherwise.
    static StockOpnameDetailItem fromJson(const nlohmann::json &json);
    // The seventeen keys in member order.
    nlohmann::ordered_json toJson() const;
};

inline StockOpnameDetailItem stockOpnameDetailItemFromJson(const nlohmann::json &json)
{
    return StockOpnameDetailItem::fromJson(json);
}
