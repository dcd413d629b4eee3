/*
 * Turns item JSON into BarangModel values and back into request bodies, and gives the texts and
 * the equality by which items are shown and compared. Reading has one path: fromJson wraps its
 * value in a list for listFromJson, which hands each element to readItem. There the keys are
 * matched against itemKeyNames, readItemMember fills the fields, and a bit mask shows at the end
 * whether a required key is missing. A bad element throws out of the whole list, so no partial
 * list is returned. Writing rests on toJsonEdit, which toJson extends with the item code in front.
 */
#include "domain/models/barang_model.h"

#include "domain/models/json_ondemand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

// The keys of an item, in the order of the bits that mark them read.
enum class ItemKey : unsigned {
    // The order must match itemKeyNames, because the position of a name found there is cast to
    // this enum and also picks the key's bit. A new key goes before KeyCount, at the same place in
    // both, with a case in readItemMember.
    Id,
    KodeBarang,
    Barcode,
    NamaBarang,
    KodeSubKategori,
    KodeSupplier,
    NamaSupplier,
    HargaBeli,
    Qty,
    HargaJual,
    DiscJual,
    DiscRp,
    HargaDisc,
    KodeSatuan,
    Gambar,
    KeyCount
};
constexpr std::array<std::string_view, std::size_t(ItemKey::KeyCount)> itemKeyNames = {
    "_id",           "kode_barang",   "barcode",    "nama_barang", "kode_sub_kategori",
    "kode_supplier", "nama_supplier", "harga_beli", "qty",         "harga_jual",
    "disc_jual",     "disc_rp",       "harga_disc", "kode_satuan", "gambar"};
// Every key but "nama_supplier" must be there.
constexpr unsigned itemKeyBit(ItemKey key)
{
    return 1u << unsigned(key);
}
// KeyCount is 15, so (1 << 15) - 1 = 32767 has one bit set per key; taking out bit 6, worth 64,
// for the supplier's name leaves 32703.
constexpr unsigned requiredItemKeys =
    (itemKeyBit(ItemKey::KeyCount) - 1) & ~itemKeyBit(ItemKey::NamaSupplier);

// Reads one value into the field of its key; the wrong kind of value throws with the key's name in
// the message. A second call for the same key overwrites the field, which is what makes the last
// duplicate count, though the earlier value must be readable too.
void readItemMember(BarangModel &item, ItemKey key, jsonondemand::Value value)
{
    using namespace jsonondemand;
    // The names are string literals, so data() ends in a null character and can serve as a C
    // string.
    const char *name = itemKeyNames[std::size_t(key)].data();
    switch (key) {
    case ItemKey::Id:
        item.id = text(value, name);
        return;
    case ItemKey::KodeBarang:
        item.kodeBarang = text(value, name);
        return;
    case ItemKey::Barcode:
        item.barcode = text(value, name);
        return;
    case ItemKey::NamaBarang:
        item.namaBarang = text(value, name);
        return;
    case ItemKey::KodeSubKategori:
        item.kodeSubKategori = text(value, name);
        return;
    case ItemKey::KodeSupplier:
        item.kodeSupplier = text(value, name);
        return;
    case ItemKey::NamaSupplier: {
        bool null = false;
        // Null is tested first because text() throws on it. An absent key never gets here and
        // keeps the same "-" from the member's default.
        check(value.is_null().get(null), name);
        item.namaSupplier = null ? QStringLiteral("-") : text(value, name);
        return;
    }
    case ItemKey::HargaBeli:
        item.hargaBeli = wholeNumber(value, name);
        return;
    case ItemKey::Qty:
        item.qty = wholeNumber(value, name);
        return;
    case ItemKey::HargaJual:
        item.hargaJual = wholeNumber(value, name);
        return;
    case ItemKey::DiscJual:
        item.discJual = numberOrNumericText(value, name);
        return;
    case ItemKey::DiscRp:
        item.discRp = wholeNumber(value, name);
        return;
    case ItemKey::HargaDisc:
        item.hargaDisc = wholeNumber(value, name);
        return;
    case ItemKey::KodeSatuan:
        item.kodeSatuan = text(value, name);
        return;
    case ItemKey::Gambar:
        item.gambar = text(value, name);
        return;
    case ItemKey::KeyCount:
        break;
    }
}

// One item straight from the parser; keys it does not keep are checked and passed over. A key
// given twice counts with its last value, as in a parsed tree.
BarangModel readItem(jsonondemand::Value value)
{
    simdjson::ondemand::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        throw std::invalid_argument("an item is not an object");
    BarangModel item;
    unsigned seen = 0;
    for (auto field : object) {
        std::string_view name;
        // The key is taken before its value because the on-demand parser only moves forward.
        // Unescaping lets a key written with escapes match its plain name.
        jsonondemand::check(field.unescaped_key().get(name), "key");
        jsonondemand::Value member;
        jsonondemand::check(field.value().get(member), "member");
        const auto found = std::find(itemKeyNames.begin(), itemKeyNames.end(), name);
        if (found == itemKeyNames.end()) {
            // The parser checks a value fully only when it is read, so merely skipping this one
            // could let malformed JSON pass. The depth starts at 3, counting the list, the item
            // and the member.
            jsonondemand::checkUnused(member, 3);
            continue;
        }
        const ItemKey key = ItemKey(found - itemKeyNames.begin());
        readItemMember(item, key, member);
        seen |= itemKeyBit(key);
    }
    // Without this test a missing amount would pass as the default 0. An item lacking "qty", bit
    // 8, yields 32703 - 256 = 32447 here and throws.
    if ((seen & requiredItemKeys) != requiredItemKeys) throw std::invalid_argument("an item misses a key");
    return item;
}

} // namespace

BarangModel BarangModel::fromJson(const nlohmann::json &json)
{
    // One reader for a single item and a list of them: the item goes through the list's.
    std::vector<BarangModel> items =
        listFromJson(QByteArray::fromStdString(nlohmann::json::array({json}).dump()));
    // The wrapping list has exactly one element and a failed read would have thrown, so front()
    // exists.
    return std::move(items.front());
}

std::vector<BarangModel> BarangModel::listFromJson(const QByteArray &body)
{
    std::vector<BarangModel> items;
    jsonondemand::forEachElement(body,
                                 [&items](jsonondemand::Value value) { items.push_back(readItem(value)); });
    return items;
}

nlohmann::ordered_json BarangModel::toJson() const
{
    nlohmann::ordered_json json;
    json["kode_barang"] = kodeBarang.toStdString();
    // Kept in a variable because begin() and end() must belong to the same object. Insertion keeps
    // the order, so the twelve edit keys follow "kode_barang".
    const nlohmann::ordered_json rest = toJsonEdit();
    json.insert(rest.begin(), rest.end());
    return json;
}

// ordered_json writes keys in the order they are first assigned, so moving a line changes the
// body. The id and the supplier's name are left out.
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
    // The longest finite values take fewer than 330 characters: 5e-324 needs "0.", 323 zeros and
    // one digit. A whole number such as 0 comes out as "0" and gets its ".0" below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, discJual, std::chars_format::fixed);
    QString written = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!written.contains(QLatin1Char('.'))) written += QStringLiteral(".0");
    return written;
}

// The id, the supplier's name and the picture are left out. operator== covers the same twelve
// fields, so a field added to one belongs in the other.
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

// Compares the numbers themselves instead of building the texts of comparisonValues. Two items
// that differ only in id, supplier's name or picture are equal.
bool BarangModel::operator==(const BarangModel &other) const
{
    return barcode == other.barcode && namaBarang == other.namaBarang && kodeBarang == other.kodeBarang &&
           kodeSubKategori == other.kodeSubKategori && kodeSupplier == other.kodeSupplier &&
           kodeSatuan == other.kodeSatuan && hargaBeli == other.hargaBeli && hargaDisc == other.hargaDisc &&
           hargaJual == other.hargaJual && discJual == other.discJual && discRp == other.discRp &&
           qty == other.qty;
}
