#pragma once
// The one narrow interface between the server's handlers and its database: SQL text with
// positional parameters, rows back, and a transaction scope. SqliteStore implements it now;
// a PostgreSQL store would implement the same five calls (see README, "Reference server").

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bo
{

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using Params = std::vector<Value>;

// One result cell; the text buffer is reused from row to row, so streaming a large result
// allocates little.
struct Cell {
    enum Kind { Null, Integer, Real, Text } kind = Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

// One result row; columns by position, converted on read.
class Row
{
public:
    std::vector<Cell> cols;
    bool isNull(std::size_t i) const { return cols.at(i).kind == Cell::Null; }
    std::int64_t i(std::size_t i) const;
    double d(std::size_t i) const;
    std::string s(std::size_t i) const;
    // A text column without a copy; other kinds are answered as s() does.
    const std::string &t(std::size_t i) const
    {
        const Cell &c = cols.at(i);
        if (c.kind == Cell::Text) return c.text;
        thread_local std::string scratch;
        scratch = s(i);
        return scratch;
    }
};

// A write refused because it would repeat a key the schema keeps unique. `key` names it as
// "table.column" (several columns joined by ", "), so a handler can answer in the user's words.
class DuplicateKey : public std::runtime_error
{
public:
    explicit DuplicateKey(const std::string &key) : std::runtime_error("duplicate key " + key), key(key) {}
    std::string key;
};

// One user of the database at a time (a request, a tool): not shared between threads. Reads outside
// a transaction see one snapshot of the data, taken at the first of them and renewed after each
// transaction, so a request that writes reads its own change afterwards.
class Store
{
public:
    virtual ~Store() = default;
    // Runs fn in one transaction: committed when fn returns, rolled back when it throws (the
    // exception then travels on). A call inside a running transaction joins it.
    virtual void transaction(const std::function<void()> &fn) = 0;
    // Calls onRow for every row of the statement's result, in order.
    virtual void each(std::string_view sql, const Params &params,
                      const std::function<void(const Row &)> &onRow) = 0;
    // Runs a statement that returns no rows; answers the number of rows it changed. Outside a
    // transaction it runs in one of its own.
    virtual std::int64_t execute(std::string_view sql, const Params &params = {}) = 0;
    virtual std::int64_t lastInsertId() = 0;
    // The version of the data this store reads: it grows with every commit that changed data, by
    // this server or by another program on the same database, and is the same for every reader of
    // the same snapshot.
    virtual std::uint64_t dataVersion() = 0;

    std::vector<Row> query(std::string_view sql, const Params &params = {});
    // The first row of the result into out; false when there is none.
    bool queryOne(std::string_view sql, const Params &params, Row &out);
};

} // namespace bo
