/*
 * Converts the login request from and to JSON; the ordered type writes the keys in the order
 * listed here.
 */
#include "domain/models/auth_model.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

AuthModel AuthModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::requiredText(json, "user_id"), jsonfields::requiredText(json, "password")};
}

nlohmann::ordered_json AuthModel::toJson() const
{
    return {{"user_id", userId.toStdString()}, {"password", password.toStdString()}};
}
