#include "domain/models/kondisi_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

KondisiModel KondisiModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "_id"), jsonfields::requiredText(json, "kondisi")};
}

nlohmann::ordered_json KondisiModel::toJson() const
{
    return {{"kondisi", kondisi.toStdString()}};
}
