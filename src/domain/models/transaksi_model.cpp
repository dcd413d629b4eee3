/*
 * Writes one receipt line as JSON and compares two lines by their values.
 */
#include "domain/models/transaksi_model.h"

#include <nlohmann/json.hpp>

// The amounts stay JSON numbers; jumlah is written as stored and is not worked out from qty and
// hargaJual.
nlohmann::ordered_json TransaksiModel::toJson() const
{
    return nlohmann::ordered_json{
        {"kode_barcode", kodeBarcode.toStdString()},
        {"nama_barang", namaBarang.toStdString()},
        {"qty", qty},
        {"kode_satuan", kodeSatuan.toStdString()},
        {"kondisi", kondisi.toStdString()},
        {"harga_jual", hargaJual},
        {"jumlah", jumlah},
        {"alasan", alasan.toStdString()},
        {"kode_supplier", kodeSupplier.toStdString()},
        {"type_tindakan", typeTindakan.toStdString()},
    };
}

// Two lines that differ only in kondisi compare equal. A new member must be added by hand to take
// part.
bool TransaksiModel::operator==(const TransaksiModel &other) const
{
    return kodeBarcode == other.kodeBarcode && namaBarang == other.namaBarang && qty == other.qty &&
           kodeSatuan == other.kodeSatuan && hargaJual == other.hargaJual && jumlah == other.jumlah &&
           alasan == other.alasan && kodeSupplier == other.kodeSupplier && typeTindakan == other.typeTindakan;
}
