#include "domain/models/kategori_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

KategoriModel KategoriModel::fromJson(const nlohmann::json &json)
{
    return read(json, 1);
}

KategoriModel KategoriModel::read(const nlohmann::json &json, int level)
{
    // Reading, comparing, searching and drawing all walk the tree recursively: a deeper tree would
    // let the server overflow the stack.
    if (level > maximumLevels) throw std::invalid_argument("category tree deeper than the limit");
    KategoriModel node;
    node.status = jsonfields::flagOrFalse(json, "status");
    node.kodeKategori = jsonfields::requiredText(json, "kode_kategori");
    node.namaKategori = jsonfields::textOr(json, "nama_kategori", QStringLiteral("-"));
    // get_ref throws when the value is not an array.
    const auto &children = json.at("sub_kategori").get_ref<const nlohmann::json::array_t &>();
    node.subKategori.reserve(children.size());
    for (const auto &child : children)
        node.subKategori.push_back(read(child, level + 1));
    return node;
}

nlohmann::ordered_json KategoriModel::toJson() const
{
    return nlohmann::ordered_json{
        {"kode_kategori", kodeKategori.toStdString()},
        {"nama_kategori", namaKategori.toStdString()},
        {"parent_kategori", parentKategori.value_or(QStringLiteral("-")).toStdString()}};
}

nlohmann::ordered_json KategoriModel::toJsonEdit() const
{
    return nlohmann::ordered_json{{"kode_kategori", kodeKategori.toStdString()},
                                  {"nama_kategori", namaKategori.toStdString()}};
}

nlohmann::ordered_json KategoriModel::toJsonDelete() const
{
    return nlohmann::ordered_json{{"kode_kategori", kodeKategori.toStdString()}};
}

bool KategoriModel::operator==(const KategoriModel &other) const
{
    return kodeKategori == other.kodeKategori && namaKategori == other.namaKategori &&
           parentKategori == other.parentKategori && subKategori == other.subKategori;
}

QString KategoriModel::toString() const
{
    return kodeKategori + QStringLiteral(" / ") + namaKategori;
}

QString KategoriModel::searchText() const
{
    QString out;
    appendSearchText(out);
    return out.toLower();
}

void KategoriModel::appendSearchText(QString &out) const
{
    out += kodeKategori + QLatin1Char(' ') + namaKategori + QLatin1Char('\n');
    for (const auto &child : subKategori)
        child.appendSearchText(out);
}
