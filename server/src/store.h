#pragma once
// The one narrow interface between the server's handlers and its database: SQL text with
// positional parameters, rows back, and a transaction scope. SqliteStore (a file) and PgStore (a
// PostgreSQL database shared by several servers) implement it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

// The database takes no write: its disk is full, or it is read-only. The message says so in the
// user's words; the request is answered 503 and nothing of it is kept.
class StorageUnavailable : public std::runtime_error
{
public:
    static StorageUnavailable full();
    static StorageUnavailable readOnly();

private:
    using std::runtime_error::runtime_error;
};

// The SQL a schema is written in where the engines differ (types, identity columns, triggers, the
// schema version); the statements of the handlers are the same text for both.
enum class Dialect { Sqlite, Postgres };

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
    // Runs several statements without parameters in one transaction (migrations).
    virtual void script(const std::string &sql) = 0;
    virtual Dialect dialect() const = 0;
    // The version of the data this store reads: it grows with every commit that changed data, by
    // this server or by another program on the same database, and is the same for every reader of
    // the same snapshot.
    virtual std::uint64_t dataVersion() = 0;

    std::vector<Row> query(std::string_view sql, const Params &params = {});
    // The first row of the result into out; false when there is none.
    bool queryOne(std::string_view sql, const Params &params, Row &out);
    // Runs an INSERT into a table with an `id` column, in the running transaction or one of its
    // own, and answers the id it was given (through RETURNING: no per-connection state).
    std::int64_t insert(std::string_view sql, const Params &params);
};

// The connections of a pool that are not lent out, taken and given back from any thread. One per
// thread that used the database at a time at most: the server's threads bound their number.
template <class Connection> class IdleConnections
{
public:
    // One given back earlier; null when none waits.
    std::unique_ptr<Connection> take()
    {
        std::lock_guard lock(m_mutex);
        if (m_idle.empty()) return nullptr;
        std::unique_ptr<Connection> connection = std::move(m_idle.back());
        m_idle.pop_back();
        return connection;
    }
    void giveBack(std::unique_ptr<Connection> connection)
    {
        std::lock_guard lock(m_mutex);
        m_idle.push_back(std::move(connection));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_idle;
};

// The connections of one database, shared by the threads of a server.
class StorePool
{
public:
    virtual ~StorePool() = default;
    // A store for one thread's requests; it gives its connection back when it ends.
    virtual std::unique_ptr<Store> session() = 0;
};

} // namespace bo
