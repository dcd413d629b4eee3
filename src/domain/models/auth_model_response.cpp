/*
 * Reads the login answer from JSON, writes it back and copies it with a renewed access token.
 */
#include "domain/models/auth_model_response.h"

#include "domain/models/json_fields.h"

#include <nlohmann/json.hpp>

AuthModelResponse AuthModelResponse::fromJson(const nlohmann::json &json)
{
    // Filled by position: the four members are all QString, so a swapped order would still
    // compile.
    return {jsonfields::requiredText(json, "access_token"), jsonfields::requiredText(json, "refresh_token"),
            jsonfields::requiredText(json, "user_id"), jsonfields::requiredText(json, "level")};
}

nlohmann::ordered_json AuthModelResponse::toJson() const
{
    return {{"access_token", accessToken.toStdString()},
            {"level", level.toStdString()},
            {"refresh_token", refreshToken.toStdString()},
            {"user_id", userId.toStdString()}};
}

AuthModelResponse AuthModelResponse::copyWith(std::optional<QString> newAccessToken) const
{
    AuthModelResponse copy = *this;
    // An empty text still replaces the token; only nullopt keeps it.
    if (newAccessToken) copy.accessToken = std::move(*newAccessToken);
    return copy;
}
