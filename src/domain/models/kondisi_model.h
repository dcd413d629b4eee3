#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

// The state an item is in when it is moved (damaged, for one).
class KondisiModel
{
public:
    QString id;
    QString kondisi;

    // Both keys are required texts; throws otherwise.
    static KondisiModel fromJson(const nlohmann::json &json);
    // "kondisi" only.
    nlohmann::ordered_json toJson() const;

    // Equality and search values, in order: id, condition; so the search also finds the id.
    QStringList comparisonValues() const { return {id, kondisi}; }
    bool operator==(const KondisiModel &other) const
    {
        return comparisonValues() == other.comparisonValues();
    }
    QString toString() const { return kondisi; }
};
