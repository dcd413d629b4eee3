/*
 * Converts an item look-up answer to and from JSON under the same key names both ways, so fromJson
 * can read what toJson writes. Each key goes through a reader that throws on failure, so a partly
 * filled item is not returned.
 */
#include "domain/models/stock_opname_detail_item.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

// Integers and fractions both pass: 12 gives 12.0 and 12.5 stays 12.5, while the text "12.5" is
// refused. An absent key makes at() throw.
double requiredNumber(const nlohmann::json &json, const char *key)
{
    const nlohmann::json &value = json.at(key);
    if (!value.is_number()) throw std::invalid_argument(std::string("not a number: ") + key);
    return value.get<double>();
}

} // namespace

StockOpnameDetailItem StockOpnameDetailItem::fromJson(const nlohmann::json &json)
{
    // Refuses arrays, texts and null with one clear message before the keys are read.
    if (!json.is_object()) throw std::invalid_argument("an item look-up is not an object");
    using jsonfields::requiredText;
    using jsonfields::requiredWholeNumber;
    StockOpnameDetailItem item;
    item.id = requiredText(json, "_id");
    item.barcode = requiredText(json, "barcode");
    // The only field held as a double, hence the local reader instead of requiredWholeNumber.
    item.discJual = requiredNumber(json, "disc_jual");
    item.discRp = requiredWholeNumber(json, "disc_rp");
    item.gambar = requiredText(json, "gambar");
    item.hargaBeli = requiredWholeNumber(json, "harga_beli");
    item.hargaDisc = requiredWholeNumber(json, "harga_disc");
    item.hargaJual = requiredWholeNumber(json, "harga_jual");
    item.kodeBarang = requiredText(json, "kode_barang");
    item.kodeSatuan = requiredText(json, "kode_satuan");
    item.kodeSubKategori = requiredText(json, "kode_sub_kategori");
    item.kodeSupplier = requiredText(json, "kode_supplier");
    item.namaBarang = requiredText(json, "nama_barang");
    item.qty = requiredWholeNumber(json, "qty");
    // Date and time of the previous count stay as the texts received; neither is parsed or checked
    // as a date.
    item.tanggalSoTerakhir = requiredText(json, "tanggal_so_terakhir");
    item.jamSoTerakhir = requiredText(json, "jam_so_terakhir");
    item.stockSoTerakhir = requiredWholeNumber(json, "stock_so_terakhir");
    return item;
}

nlohmann::ordered_json StockOpnameDetailItem::toJson() const
{
    // Key order comes from this list and not from the struct, so moving a member alone does not
    // change the output.
    return nlohmann::ordered_json{
        {"_id", id.toStdString()},
        {"barcode", barcode.toStdString()},
        {"disc_jual", discJual},
        {"disc_rp", discRp},
        {"gambar", gambar.toStdString()},
        {"harga_beli", hargaBeli},
        {"harga_disc", hargaDisc},
        {"harga_jual", hargaJual},
        {"kode_barang", kodeBarang.toStdString()},
        {"kode_satuan", kodeSatuan.toStdString()},
        {"kode_sub_kategori", kodeSubKategori.toStdString()},
        {"kode_supplier", kodeSupplier.toStdString()},
        {"nama_barang", namaBarang.toStdString()},
        {"qty", qty},
        {"tanggal_so_terakhir", tanggalSoTerakhir.toStdString()},
        {"jam_so_terakhir", jamSoTerakhir.toStdString()},
        {"stock_so_terakhir", stockSoTerakhir},
    };
}
