#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

// Reading the fields of a record from the server's JSON. A wrong field makes the whole record
// unreadable: the readers throw, and the list reading turns that into a plain failure.
namespace jsonfields
{

// The text under `key`; throws when the key is missing or holds another kind of value.
QString requiredText(const nlohmann::json &object, const char *key);

// The whole number under `key`; throws when the key is missing or holds anything but an integer
// that fits 64 bits (a text "1000" or a real 10.5 included).
qint64 requiredWholeNumber(const nlohmann::json &object, const char *key);

// The number under `key`, whole or not; throws when the key is missing or holds anything else.
double requiredNumber(const nlohmann::json &object, const char *key);

// The text under `key`, or `fallback` when the key is missing or null; throws on another kind.
QString textOr(const nlohmann::json &object, const char *key, const QString &fallback);

// The whole number under `key`, or `fallback` when the key is missing or null; throws on another
// kind, as requiredWholeNumber does.
qint64 wholeNumberOr(const nlohmann::json &object, const char *key, qint64 fallback);

// The array under `key` read element by element with Record::fromJson; throws when the key is
// missing, holds anything but an array, or an element cannot be read.
template <class Record> std::vector<Record> requiredList(const nlohmann::json &object, const char *key)
{
    const nlohmann::json &array = object.at(key);
    if (!array.is_array()) throw std::invalid_argument(std::string("not a list: ") + key);
    std::vector<Record> records;
    records.reserve(array.size());
    for (const nlohmann::json &element : array)
        records.push_back(Record::fromJson(element));
    return records;
}

// The yes/no value under `key`, false when the key is missing or null; throws on another kind.
bool flagOrFalse(const nlohmann::json &object, const char *key);

} // namespace jsonfields
