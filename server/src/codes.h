#pragma once
// Numbered codes and document numbers, and writes whose keys the schema keeps unique.
#include "store.h"

#include <string>
#include <utility>
#include <vector>

namespace bo
{

// A series of codes: prefix + number of at least `digits` digits ("SUP0001", "TS20240105-0001").
// Table and column are fixed by the callers, never taken from a request.
struct CodeSeries {
    const char *table;
    const char *column;
    std::string prefix;
    int digits;
};

// Takes the series' next code from its counter row, in the running transaction (or one of its
// own): two transactions never take the same number. Codes already stored (typed in by hand) are
// passed over. A series without a counter row starts after the highest code stored.
std::string takeCode(Store &db, const CodeSeries &series);
// The code takeCode would take now, without taking it.
std::string peekCode(Store &db, const CodeSeries &series);

// Runs a write whose keys the schema keeps unique; a duplicate of a key named in `messages`
// ("table.column" -> text) answers 400 with that text (any other, the server's general 400).
using KeyMessages = std::vector<std::pair<std::string, std::string>>;
std::int64_t executeUnique(Store &db, std::string_view sql, const Params &params,
                           const KeyMessages &messages);
// The same for an INSERT; answers the new row's id (Store::insert).
std::int64_t insertUnique(Store &db, std::string_view sql, const Params &params, const KeyMessages &messages);

} // namespace bo
