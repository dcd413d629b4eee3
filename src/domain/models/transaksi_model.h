#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// One line of a printed transaction receipt; never sent to the server.
class TransaksiModel
{
public:
    QString kodeBarcode;
    QString namaBarang;
    QString kondisi;
    qint64 qty = 0;
    QString kodeSatuan;
    qint64 hargaJual = 0;
    qint64 jumlah = 0;
    QString kodeSupplier;
    QString alasan;
    QString typeTindakan;

    nlohmann::ordered_json toJson() const;

    // Every member but the condition takes part.
    bool operator==(const TransaksiModel &other) const;
};
