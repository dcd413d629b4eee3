/*
 * Reads values straight from simdjson's forward-only parser and turns its error codes into
 * exceptions. Readers of kept fields convert a value to its type, checkUnused walks through values
 * nobody keeps, and rawText cuts out an element's JSON for forEachElementText. Since the parser
 * checks a value fully only when it is read, each value has to go through one of these readers to
 * be verified.
 */
#include "domain/models/json_ondemand.h"

#include "domain/models/json_list.h"

#include <charconv>
#include <cmath>

namespace jsonondemand
{

namespace
{

[[noreturn]] void wrongKind(const char *what, const char *key)
{
    throw std::invalid_argument(std::string(what) + ": " + key);
}

} // namespace

QString text(Value value, const char *key)
{
    std::string_view read;
    if (value.get_string().get(read) != simdjson::SUCCESS) wrongKind("not a text", key);
    // The view points into the parser's own buffer, so the text is copied into the QString before
    // the parser goes on.
    return QString::fromUtf8(read.data(), qsizetype(read.size()));
}

qint64 wholeNumber(Value value, const char *key)
{
    std::int64_t read = 0;
    // get_int64 refuses reals, quoted digits and numbers outside the 64-bit range, so nothing is
    // rounded or cut.
    if (value.get_int64().get(read) != simdjson::SUCCESS) wrongKind("not a whole number", key);
    return read;
}

double numberOrNumericText(Value value, const char *key)
{
    simdjson::ondemand::json_type type;
    check(value.type().get(type), key);
    double read = 0;
    if (type == simdjson::ondemand::json_type::number) {
        if (value.get_double().get(read) == simdjson::SUCCESS) return read;
    } else if (type == simdjson::ondemand::json_type::string) {
        std::string_view digits;
        if (value.get_string().get(digits) == simdjson::SUCCESS && !digits.empty()) {
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), read);
            // The whole text must be used up: "12.5" passes, while "12.5%" stops early and " 10"
            // fails at the blank, which from_chars does not skip. The finite test refuses "inf"
            // and "nan", which from_chars accepts.
            if (error == std::errc() && end == digits.data() + digits.size() && std::isfinite(read))
                return read;
        }
    }
    wrongKind("not a number", key);
}

// Reads a value and everything inside it only to prove that it is well formed, and throws
// otherwise. Each level of nesting is one recursive call, so the depth limit keeps deeply nested
// input from exhausting the stack.
void checkUnused(Value value, std::size_t depth)
{
    if (depth > maximumDepth) throw std::invalid_argument("nested too deep");
    using Type = simdjson::ondemand::json_type;
    Type type;
    check(value.type().get(type), "value");
    switch (type) {
    case Type::object: {
        simdjson::ondemand::object object;
        check(value.get_object().get(object), "object");
        for (auto field : object) {
            std::string_view key;
            check(field.unescaped_key().get(key), "key");
            Value member;
            check(field.value().get(member), "member");
            checkUnused(member, depth + 1);
        }
        return;
    }
    case Type::array: {
        simdjson::ondemand::array array;
        check(value.get_array().get(array), "array");
        for (auto element : array) {
            Value member;
            check(element.get(member), "element");
            checkUnused(member, depth + 1);
        }
        return;
    }
    case Type::string: {
        std::string_view read;
        // Reading the string also decodes its escapes, so a bad escape is found here.
        check(value.get_string().get(read), "text");
        return;
    }
    case Type::number: {
        double read = 0;
        check(value.get_double().get(read), "number");
        return;
    }
    case Type::boolean: {
        bool read = false;
        check(value.get_bool().get(read), "flag");
        return;
    }
    case Type::null: {
        bool null = false;
        check(value.is_null().get(null), "null");
        if (!null) throw std::invalid_argument("not null");
        return;
    }
    }
    throw std::invalid_argument("unknown value");
}

std::string_view rawText(Value value)
{
    using Type = simdjson::ondemand::json_type;
    Type type;
    check(value.type().get(type), "value");
    std::string_view raw;
    if (type == Type::object) {
        simdjson::ondemand::object object;
        check(value.get_object().get(object), "object");
        // raw_json walks to the closing bracket without checking the members in full; that is left
        // to whoever parses the text.
        check(object.raw_json().get(raw), "object");
    } else if (type == Type::array) {
        simdjson::ondemand::array array;
        check(value.get_array().get(array), "array");
        check(array.raw_json().get(raw), "array");
    } else {
        // A scalar has no inner structure, so its token is enough; a string keeps its quotes.
        raw = value.raw_json_token();
    }
    return raw;
}

} // namespace jsonondemand

namespace jsonlist
{

// The texts handed over are views, not copies, so `take` must copy what it wants to keep.
void forEachElementText(const QByteArray &body, const std::function<void(std::string_view)> &take)
{
    jsonondemand::forEachElement(body,
                                 [&take](jsonondemand::Value value) { take(jsonondemand::rawText(value)); });
}

} // namespace jsonlist
