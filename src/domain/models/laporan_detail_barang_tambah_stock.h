#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One line of a stock delivery or of a damaged-goods document.
struct detailBarangTambahStock {
    QString barcode;
    QString namaBarang;
    qint64 qty = 0;
    qint64 hargaSatuan = 0;
    qint64 margin = 0;

    // Throws when a key is missing or holds another kind of value.
    static detailBarangTambahStock fromJson(const nlohmann::json &json);
    bool operator==(const detailBarangTambahStock &other) const = default;
};
