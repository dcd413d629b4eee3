#pragma once

#include "domain/models/barang_model.h"
#include "domain/models/kondisi_model.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// One line of a stock transaction's cart.
class CartBarangModel
{
public:
    qint64 jumlah = 0;
    qint64 qty = 0;
    qint64 qtyTersedia = 0; // the stock shown when the line was entered; never sent
    QString kodeSatuan;
    qint64 hargaJual = 0;
    QString kondisi;
    QString barcode;
    QString noExt;
    std::optional<BarangModel> barangModel;
    std::optional<KondisiModel> kondisiModel;
    std::optional<QString> kodeSupplier;
    std::optional<QString> alasan;
    std::optional<QString> typeTindakan;

    // The ten keys in the order the server reads them; an absent member is written as null.
    nlohmann::ordered_json toJson() const;

    // The same line with the remark, the destination supplier and the delivery type replaced.
    CartBarangModel copyWith(std::optional<QString> newAlasan, std::optional<QString> newKodeSupplier,
                             std::optional<QString> newTypeTindakan) const;

    // Amount, quantity, unit, price, barcode, item and external number take part; the condition,
    // the available quantity, the remark, the supplier and the delivery type do not.
    bool operator==(const CartBarangModel &other) const;
};
