#include "domain/models/json_fields.h"

namespace jsonfields
{

QString requiredText(const nlohmann::json &object, const char *key)
{
    return QString::fromStdString(object.at(key).get<std::string>());
}

QString textOr(const nlohmann::json &object, const char *key, const QString &fallback)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    return QString::fromStdString(found->get<std::string>());
}

bool flagOrFalse(const nlohmann::json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return false;
    return found->get<bool>();
}

} // namespace jsonfields
