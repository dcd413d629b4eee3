#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One line of a group of the sales-by-item summary.
// "kode_barang" must be present with the right kind of value but is not kept.
struct DetailLaporanSalesItemModel {
    QString namaBarang;
    QString tanggal;
    qint64 hargaJual = 0;
    qint64 qty = 0;
    qint64 diskon = 0;
    qint64 subTotal = 0;

    // Throws when a key is missing or holds another kind of value.
    static DetailLaporanSalesItemModel fromJson(const nlohmann::json &json);
    bool operator==(const DetailLaporanSalesItemModel &other) const = default;
};
