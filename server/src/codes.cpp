#include "codes.h"

#include "http_util.h"

namespace bo
{

namespace
{

// The highest number stored in the series, 0 when none: where a new counter row starts. Only codes
// of the prefix and 1 to 18 digits count (both engines read them the same, and they fit in 64
// bits); the prefix is compared as it is, case and all.
std::string highestStored(const CodeSeries &s)
{
    const std::string digits = std::string("substr(") + s.column + ", ?2)";
    return "SELECT COALESCE(MAX(CAST(" + digits + " AS BIGINT)), 0) FROM " + s.table + " WHERE substr(" +
           s.column + ", 1, ?3) = ?1 AND length(" + s.column + ") BETWEEN ?2 AND ?3 + 18 AND trim(" + digits +
           ", '0123456789') = ''";
}

Params seriesParams(const CodeSeries &s)
{
    const auto length = static_cast<std::int64_t>(s.prefix.size());
    return {s.prefix, length + 1, length};
}

std::string format(const CodeSeries &s, std::int64_t value)
{
    std::string number = std::to_string(value);
    if (static_cast<int>(number.size()) < s.digits)
        number.insert(0, static_cast<std::size_t>(s.digits) - number.size(), '0');
    return s.prefix + number;
}

bool stored(Store &db, const CodeSeries &s, const std::string &code)
{
    Row row;
    return db.queryOne(std::string("SELECT 1 FROM ") + s.table + " WHERE " + s.column + " = ?", {code}, row);
}

} // namespace

std::string takeCode(Store &db, const CodeSeries &series)
{
    std::string code;
    db.transaction([&] {
        // One statement: the row is made or raised under the write lock, never read first.
        const std::string take =
            "INSERT INTO counters(name, value) SELECT ?1, (" + highestStored(series) + R"SQL(
            ) + 1 WHERE true ON CONFLICT(name) DO UPDATE SET value = counters.value + 1 RETURNING value)SQL";
        do {
            Row row;
            db.queryOne(take, seriesParams(series), row);
            code = format(series, row.i(0));
        } while (stored(db, series, code));
    });
    return code;
}

std::string peekCode(Store &db, const CodeSeries &series)
{
    Row row;
    db.queryOne("SELECT COALESCE((SELECT value FROM counters WHERE name = ?1), (" + highestStored(series) +
                    "))",
                seriesParams(series), row);
    std::int64_t value = row.i(0);
    std::string code;
    do
        code = format(series, ++value);
    while (stored(db, series, code));
    return code;
}

namespace
{

// Runs write; a duplicate of a key named in messages answers its text.
template <typename Write> std::int64_t unique(const KeyMessages &messages, Write write)
{
    try {
        return write();
    } catch (const DuplicateKey &e) {
        for (const auto &[key, message] : messages)
            if (key == e.key) badRequest(message);
        throw;
    }
}

} // namespace

std::int64_t executeUnique(Store &db, std::string_view sql, const Params &params, const KeyMessages &messages)
{
    return unique(messages, [&] { return db.execute(sql, params); });
}

std::int64_t insertUnique(Store &db, std::string_view sql, const Params &params, const KeyMessages &messages)
{
    return unique(messages, [&] { return db.insert(sql, params); });
}

} // namespace bo
