#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One sale of an item in the gross margin per item.
// "barcode" must be present with the right kind of value but is not kept.
struct detailMarginBarangModel {
    QString tanggal;
    qint64 qty = 0;
    qint64 hargaBeli = 0;
    qint64 modal = 0;
    qint64 hargaJual = 0;
    qint64 dijual = 0;
    qint64 margin = 0;
    qint64 discount = 0;

    // Throws when a key is missing or holds another kind of value.
    static detailMarginBarangModel fromJson(const nlohmann::json &json);
    bool operator==(const detailMarginBarangModel &other) const = default;
};
