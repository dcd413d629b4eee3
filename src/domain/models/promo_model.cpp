/*
 * Converts a promotion between JSON and PromoModel. Reading and writing use different names for
 * the code, the active flag and the gifts, so the output of toJson cannot be read back by
 * fromJson. A failed read throws before the promotion is returned, so the caller gets a complete
 * one or none.
 */
#include "domain/models/promo_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace
{

// An absent key and a null both give an empty list, but a present value of another kind still
// reaches requiredList and throws.
std::vector<BarangPromoModel> listOrEmpty(const nlohmann::json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return {};
    return jsonfields::requiredList<BarangPromoModel>(json, key);
}

// at() throws for an absent key, and the kind test refuses 1 or "true" in place of a JSON boolean.
bool requiredFlag(const nlohmann::json &json, const char *key)
{
    const nlohmann::json &value = json.at(key);
    if (!value.is_boolean()) throw std::invalid_argument(std::string("not a flag: ") + key);
    return value.get<bool>();
}

// Calls write only when a value is held. Both branches are wrapped in ordered_json because the
// conditional needs one common type.
template <class T, class Write> nlohmann::ordered_json orNull(const std::optional<T> &value, Write write)
{
    return value ? nlohmann::ordered_json(write(*value)) : nlohmann::ordered_json(nullptr);
}

} // namespace

PromoModel PromoModel::fromJson(const nlohmann::json &json)
{
    // Tested first, so that an array or a text is refused with a clear message before any key is
    // looked up.
    if (!json.is_object()) throw std::invalid_argument("a promotion is not an object");
    using jsonfields::requiredText;
    using jsonfields::requiredWholeNumber;
    PromoModel promo;
    promo.kodePromo = requiredText(json, "_id");
    promo.deskripsi = requiredText(json, "deskripsi");
    promo.quantity = requiredWholeNumber(json, "quantity");
    promo.type = requiredText(json, "type");
    // Absent or null leaves the optional empty; a value of the wrong kind still throws.
    // "value_promo" follows the same rule.
    if (const auto kind = json.find("type_promo"); kind != json.end() && !kind->is_null())
        promo.typePromo = requiredText(json, "type_promo");
    if (const auto value = json.find("value_promo"); value != json.end() && !value->is_null())
        promo.valuePromo = requiredWholeNumber(json, "value_promo");
    promo.kuota = requiredWholeNumber(json, "kuota");
    promo.batasKuota = requiredWholeNumber(json, "batas_kuota");
    promo.berlakuPromo = requiredText(json, "berlaku_promo");
    promo.isActive = requiredFlag(json, "status");
    promo.used = requiredWholeNumber(json, "used");
    promo.listBarang = listOrEmpty(json, "list_barang");
    promo.listHadiah = listOrEmpty(json, "list_promo");
    return promo;
}

nlohmann::ordered_json PromoModel::toJson() const
{
    // Started as array() because a default JSON value is null: with no items the key must hold []
    // and not null. The gifts below need the same.
    nlohmann::ordered_json references = nlohmann::ordered_json::array();
    for (const BarangPromoModel &line : listBarang)
        references.push_back(line.toJsonBarcodeWithQtyOnly());
    nlohmann::ordered_json gifts = nlohmann::ordered_json::array();
    for (const BarangPromoModel &gift : listHadiah)
        gifts.push_back(gift.toJsonBarcodeOnly());

    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the body.
    nlohmann::ordered_json json;
    json["kode_promo"] = kodePromo.toStdString();
    json["deskripsi"] = deskripsi.toStdString();
    json["quantity"] = quantity;
    json["is_active"] = isActive;
    json["type"] = type.toStdString();
    json["type_promo"] = orNull(typePromo, [](const QString &kind) { return kind.toStdString(); });
    json["value_promo"] = orNull(valuePromo, [](qint64 value) { return value; });
    json["kuota"] = kuota;
    json["batas_kuota"] = batasKuota;
    json["berlaku_promo"] = berlakuPromo.toStdString();
    json["list_barang"] = std::move(references);
    json["list_hadiah"] = std::move(gifts);
    return json;
}

PromoModel PromoModel::copyWith(std::optional<QString> newDeskripsi, std::optional<qint64> newKuota,
                                std::optional<qint64> newBatasKuota,
                                std::optional<std::vector<BarangPromoModel>> newListBarang) const
{
    // An empty optional means "keep the current value". With only newKuota = 5, kuota becomes 5
    // and the rest, used included, is carried over; an empty vector passed as newListBarang does
    // clear the list.
    PromoModel promo = *this;
    if (newDeskripsi) promo.deskripsi = std::move(*newDeskripsi);
    if (newKuota) promo.kuota = *newKuota;
    if (newBatasKuota) promo.batasKuota = *newBatasKuota;
    if (newListBarang) promo.listBarang = std::move(*newListBarang);
    return promo;
}

QString PromoModel::toString() const
{
    return kodePromo + QStringLiteral(" | ") + deskripsi;
}

// Written by hand to skip used: the same promotion loaded at 3 and at 4 uses compares equal. A new
// member takes part only once it is added here.
bool PromoModel::operator==(const PromoModel &other) const
{
    return kodePromo == other.kodePromo && listBarang == other.listBarang && listHadiah == other.listHadiah &&
           deskripsi == other.deskripsi && quantity == other.quantity && isActive == other.isActive &&
           type == other.type && typePromo == other.typePromo && valuePromo == other.valuePromo &&
           kuota == other.kuota && batasKuota == other.batasKuota && berlakuPromo == other.berlakuPromo;
}
