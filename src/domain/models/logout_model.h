/*
 * Carries the user id and refresh token that make up a logout request body.
 */
#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// The logout request: {"user_id", "refresh_token"}.
struct LogoutModel {
    QString userId;
    QString refreshToken;

    nlohmann::ordered_json toJson() const;
    bool operator==(const LogoutModel &other) const = default;
};
