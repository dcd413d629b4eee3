#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One item of an invoice in the gross margin per invoice.
// "barcode" must be present with the right kind of value but is not kept.
struct detailBarangLaporanMarginPerFakturModel {
    QString kodeBarang;
    QString namaBarang;
    qint64 qty = 0;
    qint64 hargaBeli = 0;
    qint64 modal = 0;
    qint64 hargaJual = 0;
    qint64 margin = 0;

    // Throws when a key is missing or holds another kind of value.
    static detailBarangLaporanMarginPerFakturModel fromJson(const nlohmann::json &json);
    bool operator==(const detailBarangLaporanMarginPerFakturModel &other) const = default;
};
