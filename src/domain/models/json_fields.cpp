/*
 * Reads single fields of a JSON object, either required or with a fallback. The required readers
 * use at(), which throws on a missing key; the others use find() and treat null like a missing
 * key, but still throw on a wrong kind.
 */
#include "domain/models/json_fields.h"

#include <stdexcept>

namespace jsonfields
{

QString requiredText(const nlohmann::json &object, const char *key)
{
    return QString::fromStdString(object.at(key).get<std::string>());
}

qint64 requiredWholeNumber(const nlohmann::json &object, const char *key)
{
    const nlohmann::json &value = object.at(key);
    // is_number_integer also holds for unsigned values, and 9223372036854775808, one above the
    // largest qint64, would turn negative in the conversion. A real such as 10.0 is refused even
    // though its value is whole.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        throw std::invalid_argument(std::string("not a whole number: ") + key);
    return value.get<std::int64_t>();
}

double requiredNumber(const nlohmann::json &object, const char *key)
{
    const nlohmann::json &value = object.at(key);
    if (!value.is_number()) throw std::invalid_argument(std::string("not a number: ") + key);
    return value.get<double>();
}

QString textOr(const nlohmann::json &object, const char *key, const QString &fallback)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    return QString::fromStdString(found->get<std::string>());
}

qint64 wholeNumberOr(const nlohmann::json &object, const char *key, qint64 fallback)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return fallback;
    return requiredWholeNumber(object, key);
}

bool flagOrFalse(const nlohmann::json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return false;
    return found->get<bool>();
}

} // namespace jsonfields
