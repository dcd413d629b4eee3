/*
 * Implements the store on PostgreSQL through libpq. A Session borrows a PgConnection from PgPool
 * at its first statement and keeps it to its end; lone reads share one snapshot, while writes go
 * through transaction(), which first takes a database-wide lock. SQL with SQLite-style
 * placeholders is renumbered, prepared once per connection and run with text parameters, and
 * readCell converts the answers by column type. Failed statements become exceptions in
 * PgConnection::fail, and for a duplicate key the pool translates the index name into table and
 * column.
 */
#include "pg_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace bo
{

namespace
{

// Type oids of the built-in types the schema and its queries answer with.
enum Oid : unsigned {
    Bool = 16,
    Name = 19,
    Int8 = 20,
    Int2 = 21,
    Int4 = 23,
    Text = 25,
    Float4 = 700,
    Float8 = 701,
    Unknown = 705,
    Bpchar = 1042,
    Varchar = 1043,
    Numeric = 1700,
};

// Every write transaction of every server on the database holds it until it ends.
constexpr const char *kWriteLock = "SELECT pg_advisory_xact_lock(7169)";

using Result = std::unique_ptr<pg_result, void (*)(pg_result *)>;

// Results from libpq pass through here at once, so PQclear also runs when an exception cuts the
// work short.
Result owned(pg_result *result)
{
    return Result(result, PQclear);
}

template <typename Number> Number parsed(const char *text, std::size_t length, const char *type)
{
    Number value{};
    const auto [end, error] = std::from_chars(text, text + length, value);
    // from_chars stops at the first foreign character without an error, so "12x" would read as 12;
    // comparing end demands that the whole text was used. An empty text is an error too.
    if (error != std::errc() || end != text + length)
        throw std::runtime_error(std::string("unreadable ") + type + " \"" + std::string(text, length) +
                                 "\"");
    return value;
}

// One cell, read by the type of its column; a type not listed is refused rather than guessed.
void readCell(const pg_result *result, int row, int column, Cell &cell)
{
    if (PQgetisnull(result, row, column)) {
        cell.kind = Cell::Null;
        return;
    }
    const char *text = PQgetvalue(result, row, column);
    const auto length = static_cast<std::size_t>(PQgetlength(result, row, column));
    switch (PQftype(result, column)) {
    case Int2:
    case Int4:
    case Int8:
        cell.kind = Cell::Integer;
        cell.integer = parsed<std::int64_t>(text, length, "integer");
        return;
    case Bool:
        cell.kind = Cell::Integer;
        cell.integer = text[0] == 't' ? 1 : 0;
        return;
    case Float4:
    case Float8:
        cell.kind = Cell::Real;
        cell.real = parsed<double>(text, length, "number");
        return;
    case Numeric: // sums of whole numbers are whole numbers
        // PostgreSQL gives a SUM over bigint the type numeric. "1500" has only digits and stays an
        // integer; "12.50" has a point and becomes a real.
        if (std::string_view(text, length).find_first_not_of("-0123456789") == std::string_view::npos) {
            cell.kind = Cell::Integer;
            cell.integer = parsed<std::int64_t>(text, length, "integer");
        } else {
            cell.kind = Cell::Real;
            cell.real = parsed<double>(text, length, "number");
        }
        return;
    case Text:
    case Varchar:
    case Bpchar:
    case Name:
    case Unknown:
        cell.kind = Cell::Text;
        cell.text.assign(text, length);
        return;
    default:
        throw std::runtime_error("column " + std::string(PQfname(result, column)) + " has type oid " +
                                 std::to_string(PQftype(result, column)) +
                                 ", which this store does not read");
    }
}

} // namespace

bool isPostgresUrl(const std::string &data)
{
    return data.starts_with("postgresql://") || data.starts_with("postgres://");
}

// Rewrites ? and ?N into the $N of PostgreSQL and leaves quoted text alone. "a = ? AND b = ?" gets
// $1 and $2, ?1 used twice gives $1 twice, and a bare ? after ?2 becomes $3.
std::string numberedParameters(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size() + 8);
    char quote = 0;
    int highest = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            if (c == quote) quote = 0; // a doubled quote closes and opens again
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            std::size_t end = i + 1;
            while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9')
                ++end;
            // Like SQLite: a bare ? takes the number after the highest one used so far.
            const int number =
                end > i + 1 ? parsed<int>(sql.data() + i + 1, end - i - 1, "parameter number") : highest + 1;
            highest = std::max(highest, number);
            out += '$' + std::to_string(number);
            i = end - 1;
        } else
            out += c;
    }
    return out;
}

PgConnection::PgConnection(const std::string &url)
{
    const char *keys[] = {"dbname", "client_encoding", "application_name", nullptr};
    const char *values[] = {url.c_str(), "UTF8", "backoffice-server", nullptr};
    // The last argument allows the dbname entry to be a whole URL. Encoding and application name
    // come after it and so override what the URL says.
    m_conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The message lies in the connection's memory and is copied before PQfinish. The
        // connection is freed here because the destructor does not run when a constructor throws.
        const std::string message = m_conn ? PQerrorMessage(m_conn) : "out of memory";
        PQfinish(m_conn);
        throw std::runtime_error("cannot connect to PostgreSQL: " + message);
    }
    // Notices ("... already exists, skipping") are no failures; they are not printed.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
}

PgConnection::~PgConnection()
{
    PQfinish(m_conn);
}

// A connection still inside a transaction, even a failed one, must not be lent again, or the next
// session would start within it.
bool PgConnection::reusable() const
{
    return PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

Result PgConnection::run(std::string_view sql, const Params &params)
{
    // values points into texts, so texts gets its full size at once; growing it later could move
    // the strings. A null parameter keeps its null pointer, which libpq sends as SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char *> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Value &v = params[i];
        if (std::holds_alternative<std::nullptr_t>(v)) continue;
        if (auto n = std::get_if<std::int64_t>(&v))
            texts[i] = std::to_string(*n);
        else if (auto d = std::get_if<double>(&v)) {
            char buffer[32];
            texts[i].assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, *d).ptr);
        } else {
            texts[i] = std::get<std::string>(v);
            // Sent as a C string: a NUL would cut the text short without a word.
            if (texts[i].find('\0') != std::string::npos)
                throw std::runtime_error("a text parameter holds a NUL character");
        }
        values[i] = texts[i].c_str();
    }
    // Looked up by the SQL as the caller wrote it. Names count up with the map's size, s0, s1 and
    // so on, and live as long as the connection, so entries must not be erased or a name would be
    // used twice.
    auto prepared = m_prepared.find(sql);
    if (prepared == m_prepared.end()) {
        const std::string text = numberedParameters(sql);
        const std::string name = "s" + std::to_string(m_prepared.size());
        const Result done = owned(PQprepare(m_conn, name.c_str(), text.c_str(), 0, nullptr));
        if (PQresultStatus(done.get()) != PGRES_COMMAND_OK) fail(done.get(), text);
        prepared = m_prepared.emplace(std::string(sql), name).first;
    }
    Result result = owned(PQexecPrepared(m_conn, prepared->second.c_str(), static_cast<int>(params.size()),
                                         values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result.get(), prepared->first);
    return result;
}

// Always throws. 23505 is a unique violation and carries the index name; the next two codes stand
// for a full disk and a read-only transaction. Without a code, as after a lost connection, the
// general error is thrown.
void PgConnection::fail(const pg_result *result, const std::string &sql)
{
    const char *state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    if (state && std::string_view(state) == "23505") {
        const char *index = PQresultErrorField(result, PG_DIAG_CONSTRAINT_NAME);
        throw DuplicateKey(index ? index : "");
    }
    if (state && std::string_view(state) == "53100") throw StorageUnavailable::full();
    if (state && std::string_view(state) == "25006") throw StorageUnavailable::readOnly();
    throw std::runtime_error("statement failed: " + std::string(PQerrorMessage(m_conn)) + " in \"" + sql +
                             "\"");
}

void PgConnection::script(const std::string &sql)
{
    Result result = owned(PQexec(m_conn, sql.c_str()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error("SQL script failed: " + std::string(PQerrorMessage(m_conn)));
}

PgPool::PgPool(std::string url) : m_url(std::move(url))
{
    m_idle.giveBack(
        std::make_unique<PgConnection>(m_url)); // fails at start when the database cannot be reached
}

PgPool::~PgPool() = default;

std::unique_ptr<PgConnection> PgPool::lend()
{
    if (std::unique_ptr<PgConnection> connection = m_idle.take()) return connection;
    return std::make_unique<PgConnection>(m_url);
}

// Turns an index name into the form the handlers have messages for, such as "units.kode_satuan";
// several columns are joined with commas in index order. A name still unknown after the reload is
// returned as it is. The mutex is held throughout, so threads failing on the same new index read
// the catalog once.
std::string PgPool::keyOf(const std::string &index)
{
    std::lock_guard lock(m_mutex);
    if (!m_keys.contains(index)) {
        // Read once, and again when an index is new (migrations run after the pool opens); on a
        // connection of its own, as the failed one's transaction is aborted.
        PgConnection catalog(m_url);
        const Result result = catalog.run(R"SQL(
            SELECT i.relname, string_agg(t.relname || '.' || a.attname, ', ' ORDER BY k.position)
            FROM pg_index x
            JOIN pg_class i ON i.oid = x.indexrelid
            JOIN pg_class t ON t.oid = x.indrelid
            JOIN pg_namespace n ON n.oid = t.relnamespace
            CROSS JOIN LATERAL unnest(x.indkey::int2[]) WITH ORDINALITY AS k(attnum, position)
            JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum
            WHERE x.indisunique AND n.nspname = current_schema()
            GROUP BY i.relname)SQL",
                                          {});
        for (int r = 0; r < PQntuples(result.get()); ++r)
            m_keys[PQgetvalue(result.get(), r, 0)] = PQgetvalue(result.get(), r, 1);
    }
    const auto it = m_keys.find(index);
    return it == m_keys.end() ? index : it->second;
}

// A connection lent for the session's life. Reads outside a transaction run in one REPEATABLE READ
// READ ONLY transaction (one snapshot, as the store promises); a transaction ends it, takes the
// write lock, and runs READ COMMITTED: every statement after the lock sees every commit before it.
class PgPool::Session final : public Store
{
public:
    explicit Session(PgPool &pool) : m_pool(pool) {}
    ~Session() override
    {
        if (!m_connection) return;
        // Must come before reusable(), which refuses a connection with an open transaction. A
        // refused connection is closed along with the session.
        endRead();
        if (m_connection->reusable()) m_pool.m_idle.giveBack(std::move(m_connection));
    }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void transaction(const std::function<void()> &fn) override
    {
        // A nested call joins the outer transaction: it has no BEGIN or COMMIT of its own, and an
        // exception that leaves the outer fn undoes both.
        if (m_writing) {
            fn();
            return;
        }
        endRead();
        PgConnection &c = connection();
        c.script("BEGIN");
        // From here on run() opens no read transaction and nested calls join this one.
        m_writing = true;
        try {
            c.run(kWriteLock, {});
            fn();
            m_writing = false;
            c.script("COMMIT");
        } catch (...) {
            m_writing = false;
            try {
                c.script("ROLLBACK");
            } catch (const std::exception &) {
                // A lost connection: reusable() keeps it out of the pool.
            }
            throw;
        }
    }
    void each(std::string_view sql, const Params &params,
              const std::function<void(const Row &)> &onRow) override
    {
        // The whole result is fetched before the first callback, so onRow may run further
        // statements on this session. The Row is refilled for each record, so values needed later
        // must be copied.
        const Result result = run(sql, params);
        const int rows = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        Row row;
        row.cols.resize(static_cast<std::size_t>(columns));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                readCell(result.get(), r, c, row.cols[static_cast<std::size_t>(c)]);
            onRow(row);
        }
    }
    std::int64_t execute(std::string_view sql, const Params &params) override
    {
        std::int64_t changed = 0;
        // A lone write gets a transaction of its own, and with it the write lock; inside an open
        // one it simply runs.
        transaction([&] {
            const Result result = run(sql, params);
            const char *count = PQcmdTuples(result.get());
            changed =
                *count ? parsed<std::int64_t>(count, std::char_traits<char>::length(count), "count") : 0;
        });
        return changed;
    }
    // Outside a transaction this reads in the session's snapshot, so rows read later in that
    // snapshot belong to the number returned.
    std::uint64_t dataVersion() override
    {
        Row row;
        queryOne("SELECT n FROM data_version", {}, row);
        return static_cast<std::uint64_t>(row.i(0));
    }
    void script(const std::string &sql) override
    {
        transaction([&] { connection().script(sql); });
    }
    Dialect dialect() const override { return Dialect::Postgres; }

private:
    PgConnection &connection()
    {
        if (!m_connection) m_connection = m_pool.lend();
        return *m_connection;
    }
    Result run(std::string_view sql, const Params &params)
    {
        PgConnection &c = connection();
        if (!m_writing && !m_reading) {
            c.script("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
            m_reading = true;
        }
        try {
            return c.run(sql, params);
        } catch (const DuplicateKey &e) {
            throw DuplicateKey(m_pool.keyOf(e.key));
        } catch (...) {
            // A failed statement ends the read transaction; the next read starts another.
            if (m_reading) endRead();
            throw;
        }
    }
    // Swallows a failing ROLLBACK because the destructor and error paths call it; reusable() then
    // keeps the broken connection out of the pool. m_reading is cleared first, so the next read
    // begins anew either way.
    void endRead() noexcept
    {
        if (!m_reading) return;
        m_reading = false;
        try {
            m_connection->script("ROLLBACK"); // it changed nothing
        } catch (const std::exception &) {
        }
    }

    // Held by reference, so the pool has to outlive its sessions.
    PgPool &m_pool;
    std::unique_ptr<PgConnection> m_connection;
    bool m_reading = false;
    bool m_writing = false;
};

std::unique_ptr<Store> PgPool::session()
{
    return std::make_unique<Session>(*this);
}

} // namespace bo
