#include "domain/models/barang_model.h"

#include "domain/models/json_fields.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

const nlohmann::json &required(const nlohmann::json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end()) throw std::invalid_argument(std::string("missing key ") + key);
    return *found;
}

// A number, or a text that reads as a finite number in full ("12.5").
double realNumber(const nlohmann::json &json, const char *key)
{
    const auto &value = required(json, key);
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        const std::string &digits = value.get_ref<const std::string &>();
        double result = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty() &&
            std::isfinite(result))
            return result;
    }
    throw std::invalid_argument(std::string("not a number: ") + key);
}

} // namespace

BarangModel BarangModel::fromJson(const nlohmann::json &json)
{
    if (!json.is_object()) throw std::invalid_argument("an item is not an object");
    using jsonfields::requiredText;
    using jsonfields::requiredWholeNumber;
    BarangModel item;
    item.id = requiredText(json, "_id");
    item.kodeBarang = requiredText(json, "kode_barang");
    item.barcode = requiredText(json, "barcode");
    item.namaBarang = requiredText(json, "nama_barang");
    item.kodeSubKategori = requiredText(json, "kode_sub_kategori");
    item.kodeSupplier = requiredText(json, "kode_supplier");
    item.namaSupplier = jsonfields::textOr(json, "nama_supplier", QStringLiteral("-"));
    item.hargaBeli = requiredWholeNumber(json, "harga_beli");
    item.qty = requiredWholeNumber(json, "qty");
    item.hargaJual = requiredWholeNumber(json, "harga_jual");
    item.discJual = realNumber(json, "disc_jual");
    item.discRp = requiredWholeNumber(json, "disc_rp");
    item.hargaDisc = requiredWholeNumber(json, "harga_disc");
    item.kodeSatuan = requiredText(json, "kode_satuan");
    item.gambar = requiredText(json, "gambar");
    return item;
}

nlohmann::ordered_json BarangModel::toJson() const
{
    nlohmann::ordered_json json;
    json["kode_barang"] = kodeBarang.toStdString();
    const nlohmann::ordered_json rest = toJsonEdit();
    json.insert(rest.begin(), rest.end());
    return json;
}

nlohmann::ordered_json BarangModel::toJsonEdit() const
{
    nlohmann::ordered_json json;
    json["barcode"] = barcode.toStdString();
    json["nama_barang"] = namaBarang.toStdString();
    json["kode_sub_kategori"] = kodeSubKategori.toStdString();
    json["kode_supplier"] = kodeSupplier.toStdString();
    json["harga_beli"] = hargaBeli;
    json["qty"] = qty;
    json["harga_jual"] = hargaJual;
    json["disc_jual"] = discJual; // a JSON real number: 10 goes out as 10.0
    json["disc_rp"] = discRp;
    json["harga_disc"] = hargaDisc;
    json["kode_satuan"] = kodeSatuan.toStdString();
    json["gambar"] = gambar.toStdString();
    return json;
}

QString BarangModel::discJualText() const
{
    // Shortest text that reads back as the same number, never in exponent form.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, discJual, std::chars_format::fixed);
    QString written = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!written.contains(QLatin1Char('.'))) written += QStringLiteral(".0");
    return written;
}

QStringList BarangModel::comparisonValues() const
{
    return {barcode,
            namaBarang,
            kodeBarang,
            kodeSubKategori,
            kodeSupplier,
            kodeSatuan,
            QString::number(hargaBeli),
            QString::number(hargaDisc),
            QString::number(hargaJual),
            discJualText(),
            QString::number(discRp),
            QString::number(qty)};
}

QString BarangModel::toString() const
{
    return barcode + QStringLiteral(" / ") + namaBarang;
}

bool BarangModel::operator==(const BarangModel &other) const
{
    return barcode == other.barcode && namaBarang == other.namaBarang && kodeBarang == other.kodeBarang &&
           kodeSubKategori == other.kodeSubKategori && kodeSupplier == other.kodeSupplier &&
           kodeSatuan == other.kodeSatuan && hargaBeli == other.hargaBeli && hargaDisc == other.hargaDisc &&
           hargaJual == other.hargaJual && discJual == other.discJual && discRp == other.discRp &&
           qty == other.qty;
}
