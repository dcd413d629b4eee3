#pragma once

#include <QByteArray>
#include <QString>
#include <simdjson.h>
#include <stdexcept>
#include <string>
#include <string_view>

// Reading the server's JSON with simdjson's on-demand parser: values are parsed while they are
// read, straight into the records. Every byte still counts: a value a record does not keep is
// walked and checked all the same, so a body nlohmann would refuse is refused here too.
namespace jsonondemand
{

using Value = simdjson::ondemand::value;

// Nesting far above any record (a category tree of 64 levels takes 130), and low enough that
// checking a value never recurses deep. The on-demand parser keeps no limit of its own (its
// max_depth only sizes the checks of a debug build): checkUnused keeps this one.
inline constexpr std::size_t maximumDepth = 256;

// Throws std::invalid_argument naming `what` when `error` is set.
inline void check(simdjson::error_code error, const char *what)
{
    if (error != simdjson::SUCCESS)
        throw std::invalid_argument(std::string(what) + ": " + simdjson::error_message(error));
}

// The text of a JSON string; throws on any other kind.
QString text(Value value, const char *key);
// A JSON integer that fits 64 bits; throws on a real ("1.5", "1e2"), a text or anything else.
qint64 wholeNumber(Value value, const char *key);
// A JSON number, whole or not, or a text that reads as a finite number in full ("12.5").
double numberOrNumericText(Value value, const char *key);
// Walks a value nobody keeps and checks it as a full parser would: atoms, escapes, numbers.
// `depth` is the value's nesting level (the elements of the body's list are at 2); deeper than
// maximumDepth throws.
void checkUnused(Value value, std::size_t depth);
// The JSON text of a value, after walking over it.
std::string_view rawText(Value value);

// Hands every element of the bare JSON array in `body` to `take(Value)`, in order; throws
// std::invalid_argument when the body is no array, or anything but whitespace follows it.
template <class Take> void forEachElement(const QByteArray &body, Take &&take)
{
    // The parser reads up to SIMDJSON_PADDING bytes past the end: a body without that much spare
    // room is copied once.
    simdjson::padded_string copy;
    const qsizetype room = const_cast<QByteArray &>(body).data_ptr().freeSpaceAtEnd(); // no detach
    const bool roomy = room >= qsizetype(simdjson::SIMDJSON_PADDING);
    if (!roomy) copy = simdjson::padded_string(body.constData(), std::size_t(body.size()));
    const simdjson::padded_string_view json =
        roomy ? simdjson::padded_string_view(body.constData(), std::size_t(body.size()),
                                             std::size_t(body.size() + room))
              : simdjson::padded_string_view(copy);
    simdjson::ondemand::parser parser;
    check(parser.allocate(json.length(), maximumDepth + 2), "parser");
    simdjson::ondemand::document document;
    check(parser.iterate(json).get(document), "document");
    simdjson::ondemand::array array;
    check(document.get_array().get(array), "list");
    for (auto element : array) {
        Value value;
        check(element.get(value), "element");
        take(value);
    }
    // Past the last token the parser has no location left to give.
    const char *rest = nullptr;
    if (document.current_location().get(rest) != simdjson::OUT_OF_BOUNDS)
        throw std::invalid_argument("text after the list");
}

} // namespace jsonondemand
