/*
 * Converts a counted line between its record and JSON, using the same eleven keys both ways. The
 * difference is read, written and copied as given and never worked out here; CountedLine is where
 * it is derived.
 */
#include "domain/models/detail_barang.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

DetailBarang DetailBarang::fromJson(const nlohmann::json &json)
{
    if (!json.is_object()) throw std::invalid_argument("a counted line is not an object");
    using jsonfields::requiredText;
    using jsonfields::requiredWholeNumber;
    // The values fill the members by position, so this order must follow the declaration. Swapping
    // two texts or two numbers would still compile and put them in the wrong fields.
    return {requiredText(json, "barcode"),         requiredWholeNumber(json, "harga"),
            requiredText(json, "kode_satuan"),     requiredText(json, "kode_barang"),
            requiredText(json, "nama_barang"),     requiredWholeNumber(json, "stock"),
            requiredWholeNumber(json, "quantity"), requiredWholeNumber(json, "selisih"),
            requiredText(json, "waktu"),           requiredText(json, "no_stock_opname"),
            requiredText(json, "location")};
}

nlohmann::ordered_json DetailBarang::toJson() const
{
    return nlohmann::ordered_json{
        {"barcode", barcode.toStdString()},
        {"harga", harga},
        {"kode_satuan", kodeSatuan.toStdString()},
        {"kode_barang", kodeBarang.toStdString()},
        {"nama_barang", namaBarang.toStdString()},
        {"stock", stock},
        {"quantity", quantity},
        {"selisih", selisih},
        {"waktu", waktu.toStdString()},
        {"no_stock_opname", noStockOpname.toStdString()},
        {"location", location.toStdString()},
    };
}

// The caller must pass a matching pair: with a stock of 10, a new quantity of 7 needs a difference
// of -3.
DetailBarang DetailBarang::copyWith(qint64 newQuantity, qint64 newSelisih) const
{
    DetailBarang line = *this;
    line.quantity = newQuantity;
    line.selisih = newSelisih;
    return line;
}
