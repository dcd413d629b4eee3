#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Reading record fields: a missing key or a value of another kind throws, so a record that
// cannot be read fails as a whole.
namespace jsonfields
{

// A required text value.
QString text(const nlohmann::json &json, const char *key);
// A text value that may be missing or null, which reads as "-".
QString textOrDash(const nlohmann::json &json, const char *key);
// A yes/no value that may be missing or null, which reads as false.
bool flagOrFalse(const nlohmann::json &json, const char *key);

} // namespace jsonfields
