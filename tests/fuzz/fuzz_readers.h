#pragma once

#include "domain/services/service_support.h"

#include <QByteArray>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

// Feeds one input to a reader of what the server sends. A reader may refuse the input (nothing,
// or a std::exception); anything else (a crash, a sanitizer report, another exception) is a find.
using FuzzReader = void (*)(const QByteArray &input);

// The reader named in tests/fuzz/CMakeLists.txt, or nullptr.
FuzzReader fuzzReader(std::string_view name);

namespace fuzzreaders
{
template <class Record> void readBoth(const QByteArray &input)
{
    // The list decoder never throws: it gives the records or nothing.
    (void)service::readList<Record>(input);
    const nlohmann::json value =
        nlohmann::json::parse(input.constData(), input.constData() + input.size(), nullptr, false);
    if (value.is_discarded()) return;
    try {
        (void)Record::fromJson(value);
    } catch (const std::exception &) {
        // Refused: the services turn this into a plain failure.
    }
}
} // namespace fuzzreaders
