/*
 * Reads a promotion's item from JSON and writes the two short forms that refer to it by barcode.
 * The jsonfields readers throw on a bad field, so fromJson gives a complete item or none.
 */
#include "domain/models/barang_promo_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

BarangPromoModel BarangPromoModel::fromJson(const nlohmann::json &json)
{
    if (!json.is_object()) throw std::invalid_argument("a promotion item is not an object");
    BarangPromoModel item;
    item.barcode = jsonfields::requiredText(json, "barcode");
    item.namaBarang = jsonfields::requiredText(json, "nama_barang");
    item.hargaJual = jsonfields::requiredWholeNumber(json, "harga_jual");
    item.namaSupplier = jsonfields::requiredText(json, "nama_supplier");
    const auto qty = json.find("qty");
    // An absent or null quantity leaves the optional empty, which is not the same as a quantity of
    // 0.
    if (qty != json.end() && !qty->is_null()) item.qty = jsonfields::requiredWholeNumber(json, "qty");
    return item;
}

nlohmann::ordered_json BarangPromoModel::toJsonBarcodeWithQtyOnly() const
{
    return {{"barcode", barcode.toStdString()}, {"qty", qty ? nlohmann::ordered_json(*qty) : nullptr}};
}

nlohmann::ordered_json BarangPromoModel::toJsonBarcodeOnly() const
{
    // With a single pair of braces this would become an array of two texts instead of an object.
    return {{"barcode", barcode.toStdString()}};
}

// An empty newQty clears the quantity; it does not mean that the old one is kept.
BarangPromoModel BarangPromoModel::copyWith(std::optional<qint64> newQty) const
{
    BarangPromoModel item = *this;
    item.qty = newQty;
    return item;
}
