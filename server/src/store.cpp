/*
 * Builds the shared conveniences on two virtual calls, each() and transaction(), so they work the
 * same over whichever engine implements those. query() and queryOne() gather the rows that each()
 * streams, and insert() runs queryOne() inside transaction(). The Row readers convert a cell on
 * demand by its kind; a null cell reads as zero or empty text.
 */
#include "store.h"

#include <string>

namespace bo
{

StorageUnavailable StorageUnavailable::full()
{
    return StorageUnavailable("Penyimpanan server penuh, data tidak disimpan. Kosongkan ruang disk server, "
                              "lalu coba lagi");
}

StorageUnavailable StorageUnavailable::readOnly()
{
    return StorageUnavailable("Database server hanya bisa dibaca, data tidak disimpan. Periksa izin tulis "
                              "database server, lalu coba lagi");
}

std::int64_t Row::i(std::size_t i) const
{
    const Cell &c = cols.at(i);
    switch (c.kind) {
    case Cell::Integer:
        return c.integer;
    case Cell::Real:
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(c.real);
    case Cell::Text:
        return std::stoll(c.text);
    default:
        return 0;
    }
}

double Row::d(std::size_t i) const
{
    const Cell &c = cols.at(i);
    switch (c.kind) {
    case Cell::Integer:
        return static_cast<double>(c.integer);
    case Cell::Real:
        return c.real;
    case Cell::Text:
        return std::stod(c.text);
    default:
        return 0;
    }
}

std::string Row::s(std::size_t i) const
{
    const Cell &c = cols.at(i);
    switch (c.kind) {
    case Cell::Integer:
        return std::to_string(c.integer);
    case Cell::Real:
        // std::to_string writes six decimals, so 1.5 reads as "1.500000".
        return std::to_string(c.real);
    case Cell::Text:
        return c.text;
    default:
        return {};
    }
}

std::vector<Row> Store::query(std::string_view sql, const Params &params)
{
    std::vector<Row> rows;
    // Each row is copied, since the text buffers are reused for the next one.
    each(sql, params, [&](const Row &r) { rows.push_back(r); });
    return rows;
}

bool Store::queryOne(std::string_view sql, const Params &params, Row &out)
{
    bool found = false;
    each(sql, params, [&](const Row &r) {
        // The callback cannot stop each(), so later rows still arrive and are ignored.
        if (!found) out = r;
        found = true;
    });
    return found;
}

std::int64_t Store::insert(std::string_view sql, const Params &params)
{
    Row row;
    transaction([&] { queryOne(std::string(sql) + " RETURNING id", params, row); });
    return row.i(0);
}

} // namespace bo
