/*
 * Builds the logout body, with the user id ahead of the token.
 */
#include "domain/models/logout_model.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json LogoutModel::toJson() const
{
    return {{"user_id", userId.toStdString()}, {"refresh_token", refreshToken.toStdString()}};
}
