#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Reading the fields of a record from the server's JSON. A wrong field makes the whole record
// unreadable: the readers throw, and the list reading turns that into a plain failure.
namespace jsonfields
{

// The text under `key`; throws when the key is missing or holds another kind of value.
QString requiredText(const nlohmann::json &object, const char *key);

// The whole number under `key`; throws when the key is missing or holds anything but an integer
// that fits 64 bits (a text "1000" or a real 10.5 included).
qint64 requiredWholeNumber(const nlohmann::json &object, const char *key);

// The text under `key`, or `fallback` when the key is missing or null; throws on another kind.
QString textOr(const nlohmann::json &object, const char *key, const QString &fallback);

// The yes/no value under `key`, false when the key is missing or null; throws on another kind.
bool flagOrFalse(const nlohmann::json &object, const char *key);

} // namespace jsonfields
