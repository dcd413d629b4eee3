#include "domain/models/users_model.h"

#include "domain/models/json_fields.h"

UsersModel UsersModel::fromJson(const nlohmann::json &json)
{
    return {jsonfields::text(json, "user_id"), jsonfields::text(json, "user_name"),
            jsonfields::text(json, "level")};
}

QString UsersModel::toString() const
{
    return userId + QStringLiteral(" / ") + userName;
}
