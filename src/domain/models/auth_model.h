/*
 * Holds the two texts of a login, compared member by member, with the JSON type only forward
 * declared.
 */
#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The login request: {"user_id", "password"}.
struct AuthModel {
    QString userId;
    QString password;

    static AuthModel fromJson(const nlohmann::json &json);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AuthModel &other) const = default;
};
