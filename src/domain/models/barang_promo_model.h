#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// One item of a promotion: a reference item (with the quantity that triggers the promotion) or a
// gift item (without a quantity). `barcode` holds whatever code the promotion stores the item by.
class BarangPromoModel
{
public:
    QString barcode;
    QString namaBarang;
    qint64 hargaJual = 0;
    QString namaSupplier;
    std::optional<qint64> qty;

    // Throws on a missing key or a value of the wrong kind; "qty" may be absent or null.
    static BarangPromoModel fromJson(const nlohmann::json &json);
    // A reference line: {"barcode", "qty"} (qty null when absent).
    nlohmann::ordered_json toJsonBarcodeWithQtyOnly() const;
    // A gift: {"barcode"}.
    nlohmann::ordered_json toJsonBarcodeOnly() const;

    BarangPromoModel copyWith(std::optional<qint64> newQty) const;

    bool operator==(const BarangPromoModel &other) const = default;
};
