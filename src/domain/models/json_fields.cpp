#include "domain/models/json_fields.h"

namespace jsonfields
{

QString text(const nlohmann::json &json, const char *key)
{
    return QString::fromStdString(json.at(key).get<std::string>());
}

QString textOrDash(const nlohmann::json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return QStringLiteral("-");
    return QString::fromStdString(found->get<std::string>());
}

bool flagOrFalse(const nlohmann::json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return false;
    return found->get<bool>();
}

} // namespace jsonfields
