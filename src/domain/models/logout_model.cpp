#include "domain/models/logout_model.h"

nlohmann::ordered_json LogoutModel::toJson() const
{
    return {{"user_id", userId.toStdString()}, {"refresh_token", refreshToken.toStdString()}};
}
