#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// The login answer, held by AuthProvider as the login record.
struct AuthModelResponse {
    QString accessToken;
    QString refreshToken;
    QString userId;
    QString level;

    static AuthModelResponse fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    // The same record with a new access token; without one the old token stays.
    AuthModelResponse copyWith(std::optional<QString> newAccessToken) const;
    bool operator==(const AuthModelResponse &other) const = default;
};
