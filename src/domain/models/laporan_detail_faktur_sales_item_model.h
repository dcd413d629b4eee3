#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One sale of an item in the detailed sales-by-item report.
struct DetailFakturSalesItemModel {
    QString noTransaksi;
    QString tanggal;
    QString kasir;
    qint64 qty = 0;
    qint64 hargaJual = 0;
    qint64 diskon = 0;
    qint64 subTotal = 0;

    // Throws when a key is missing or holds another kind of value.
    static DetailFakturSalesItemModel fromJson(const nlohmann::json &json);
    bool operator==(const DetailFakturSalesItemModel &other) const = default;
};
