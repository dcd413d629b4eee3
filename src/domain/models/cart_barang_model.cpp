/*
 * Writes a cart line as JSON, makes changed copies of it and compares lines. Only plain fields are
 * sent: the attached item and condition records and the available stock stay out of the body, so
 * `barcode` and `kondisi` must be filled in themselves.
 */
#include "domain/models/cart_barang_model.h"

#include <nlohmann/json.hpp>

namespace
{
nlohmann::ordered_json textOrNull(const std::optional<QString> &value)
{
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json(nullptr);
}
} // namespace

nlohmann::ordered_json CartBarangModel::toJson() const
{
    return nlohmann::ordered_json{
        {"barcode", barcode.toStdString()},
        {"qty", qty},
        {"harga_jual", hargaJual},
        {"kode_satuan", kodeSatuan.toStdString()},
        {"kondisi", kondisi.toStdString()},
        {"jumlah", jumlah},
        {"no_ext", noExt.toStdString()},
        {"alasan", textOrNull(alasan)},
        {"kode_supplier", textOrNull(kodeSupplier)},
        {"type_tindakan", textOrNull(typeTindakan)},
    };
}

// All three values are replaced on each call. An empty argument clears its field, so a caller
// changing only one must pass the current values of the others.
CartBarangModel CartBarangModel::copyWith(std::optional<QString> newAlasan,
                                          std::optional<QString> newKodeSupplier,
                                          std::optional<QString> newTypeTindakan) const
{
    CartBarangModel line = *this;
    line.alasan = std::move(newAlasan);
    line.kodeSupplier = std::move(newKodeSupplier);
    line.typeTindakan = std::move(newTypeTindakan);
    return line;
}

// Two lines without an item match on that field, while a line with an item never equals one
// without.
bool CartBarangModel::operator==(const CartBarangModel &other) const
{
    return jumlah == other.jumlah && qty == other.qty && kodeSatuan == other.kodeSatuan &&
           hargaJual == other.hargaJual && barcode == other.barcode && barangModel == other.barangModel &&
           noExt == other.noExt;
}
