/*
 * Reads a user from three required texts, filled by position, and joins id and name into the
 * drop-down label.
 */
#include "domain/models/users_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

UsersModel UsersModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "user_id"), jsonfields::requiredText(json, "user_name"),
            jsonfields::requiredText(json, "level")};
}

QString UsersModel::toString() const
{
    return userId + QStringLiteral(" / ") + userName;
}
