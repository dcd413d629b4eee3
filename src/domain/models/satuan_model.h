#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

// One unit of measure. The id comes from the server and is never sent in a body.
class SatuanModel
{
public:
    QString id;
    QString kodeSatuan;
    QString namaSatuan;

    // All three keys are required texts; throws otherwise.
    static SatuanModel fromJson(const nlohmann::json &json);
    // "kode_satuan", "nama_satuan".
    nlohmann::ordered_json toJson() const;

    // Equality and search values, in order: code, name.
    QStringList comparisonValues() const { return {kodeSatuan, namaSatuan}; }
    bool operator==(const SatuanModel &other) const { return comparisonValues() == other.comparisonValues(); }
    // Drop-down text: "KG / KILOGRAM".
    QString toString() const { return kodeSatuan + QStringLiteral(" / ") + namaSatuan; }
};
