/*
 * Runs SQL on SQLite and shares one database file among threads. A SqliteStore wraps a single
 * connection: each and execute get their statement from prepare, which caches it by text, and
 * their errors pass through fail, which turns some SQLite codes into typed exceptions. SqlitePool
 * owns one writer and the idle readers; its sessions read from a lent connection in one snapshot
 * and send writes to the writer under m_writeLock. A session drops its snapshot before it writes,
 * so its next read sees the result. Sessions refer to the pool and must end before it.
 */
#include "sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bo
{

SqliteStore::SqliteStore(const std::filesystem::path &file, Access access)
{
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // SQLite usually returns a handle even when opening fails; it carries the message and must
    // still be closed. NOMUTEX turns off the connection's own locking, so callers must keep to one
    // thread at a time.
    if (sqlite3_open_v2(file.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 5000);
    // Memory-mapped reads, shared by all connections through the system's page cache, and a page
    // cache of each connection's own: the year-long reports read most of the file.
    run("PRAGMA foreign_keys=ON; PRAGMA cache_size=-32768; PRAGMA mmap_size=268435456;");
    // WAL lets readers go on while one connection writes. The mode is stored in the file, and a
    // read-only connection cannot change it, so only a writing one sets it.
    if (access == Access::ReadWrite) run("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    Row row;
    if (!queryOne("PRAGMA foreign_keys", {}, row) || row.i(0) != 1) fail("foreign keys cannot be enabled");
}

SqliteStore::~SqliteStore()
{
    for (auto &[sql, stmt] : m_statements)
        sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

void SqliteStore::fail(const std::string &what)
{
    const std::string message = sqlite3_errmsg(m_db);
    const int code = sqlite3_extended_errcode(m_db);
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
        // "UNIQUE constraint failed: items.barcode"
        const auto colon = message.find(": ");
        throw DuplicateKey(colon == std::string::npos ? message : message.substr(colon + 2));
    }
    // The low byte is the primary code: the extended code 1032 & 0xff = 8, which is
    // SQLITE_READONLY.
    if ((code & 0xff) == SQLITE_FULL) throw StorageUnavailable::full();
    if ((code & 0xff) == SQLITE_READONLY) throw StorageUnavailable::readOnly();
    throw std::runtime_error(what + ": " + message);
}

void SqliteStore::script(const std::string &sql)
{
    transaction([&] { run(sql); });
}

// sqlite3_exec stops at the first failing statement; the earlier ones stay in effect unless a
// surrounding transaction, such as the one script opens, is rolled back.
void SqliteStore::run(const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("SQL script failed: " + message);
    }
}

// The cache is never trimmed, so SQL text must come from a small fixed set, with values passed as
// parameters. Only the first statement of a text is compiled.
sqlite3_stmt *SqliteStore::prepare(std::string_view sql, const Params &params)
{
    sqlite3_stmt *stmt = nullptr;
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        stmt = it->second;
        sqlite3_reset(stmt);
        // A reset keeps the old bindings; clearing them makes a parameter left out NULL instead of
        // the previous call's value.
        sqlite3_clear_bindings(stmt);
    } else {
        if (sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt, nullptr) != SQLITE_OK)
            fail("cannot prepare \"" + std::string(sql) + "\"");
        m_statements.emplace(std::string(sql), stmt);
    }
    int index = 1;
    for (const Value &v : params) {
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v))
            rc = sqlite3_bind_null(stmt, index);
        else if (auto p = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, index, *p);
        else if (auto p = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, index, *p);
        else {
            const auto &s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite copy the text, since the cached statement outlives
            // params.
            rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail("cannot bind parameter");
        ++index;
    }
    return stmt;
}

// One Row is reused for all results, so onRow must copy what it keeps. onRow may run other SQL on
// this connection, but not the same text: prepare would reset the statement being stepped.
void SqliteStore::each(std::string_view sql, const Params &params,
                       const std::function<void(const Row &)> &onRow)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    Row row;
    const int columns = sqlite3_column_count(stmt);
    row.cols.resize(static_cast<std::size_t>(columns));
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt);
            fail("statement failed");
        }
        for (int c = 0; c < columns; ++c) {
            Cell &cell = row.cols[static_cast<std::size_t>(c)];
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                cell.kind = Cell::Integer;
                cell.integer = sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                cell.kind = Cell::Real;
                cell.real = sqlite3_column_double(stmt, c);
                break;
            case SQLITE_NULL:
                cell.kind = Cell::Null;
                break;
            default: {
                cell.kind = Cell::Text;
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                cell.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
            }
            }
        }
        try {
            onRow(row);
        } catch (...) {
            sqlite3_reset(stmt);
            throw;
        }
    }
    sqlite3_reset(stmt);
}

std::int64_t SqliteStore::execute(std::string_view sql, const Params &params)
{
    sqlite3_stmt *stmt = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) fail("statement failed");
    // Counts the rows of the last INSERT, UPDATE or DELETE, without those changed by cascades or
    // triggers.
    return sqlite3_changes64(m_db);
}

std::uint64_t SqliteStore::dataVersion()
{
    // Raised by a trigger on every table: it counts commits of any program, and it is read in the
    // snapshot of the data it stands for.
    Row row;
    queryOne("SELECT n FROM data_version", {}, row);
    return static_cast<std::uint64_t>(row.i(0));
}

void SqliteStore::transaction(const std::function<void()> &fn)
{
    // A nested call joins the outer transaction without a savepoint, so an error must travel to
    // the outermost call for anything to be undone.
    if (m_depth > 0) {
        fn();
        return;
    }
    // IMMEDIATE takes the write lock at once; a transaction that read first and upgraded later
    // could fail if another connection had written in between.
    execute("BEGIN IMMEDIATE");
    ++m_depth;
    try {
        fn();
        --m_depth;
        execute("COMMIT");
    } catch (...) {
        m_depth = 0;
        // SQLite may already have rolled back by itself, which makes this fail; the first error is
        // the one to report.
        try {
            execute("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

SqlitePool::SqlitePool(std::filesystem::path file) : m_file(std::move(file)), m_writer(m_file)
{
}

SqlitePool::~SqlitePool() = default;

std::unique_ptr<SqliteStore> SqlitePool::lend()
{
    if (std::unique_ptr<SqliteStore> reader = m_idle.take()) return reader;
    return std::make_unique<SqliteStore>(m_file, SqliteStore::Access::ReadOnly);
}

// Reads on a lent read-only connection inside one read transaction (one snapshot); transactions
// on the writer, one session at a time.
class SqlitePool::Session final : public Store
{
public:
    explicit Session(SqlitePool &pool) : m_pool(pool) {}
    ~Session() override { endRead(); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void transaction(const std::function<void()> &fn) override
    {
        if (m_writing) {
            fn();
            return;
        }
        // Reads after the commit must see it: the snapshot taken before ends here.
        endRead();
        std::lock_guard lock(m_pool.m_writeLock);
        m_writing = true;
        // Done is destroyed before lock, so m_writing is false again before another session gets
        // the writer, also when fn throws.
        struct Done {
            bool &writing;
            ~Done() { writing = false; }
        } done{m_writing};
        m_pool.m_writer.transaction(fn);
    }
    void each(std::string_view sql, const Params &params,
              const std::function<void(const Row &)> &onRow) override
    {
        current().each(sql, params, onRow);
    }
    std::int64_t execute(std::string_view sql, const Params &params) override
    {
        std::int64_t changed = 0;
        transaction([&] { changed = m_pool.m_writer.execute(sql, params); });
        return changed;
    }
    void script(const std::string &sql) override
    {
        transaction([&] { m_pool.m_writer.script(sql); });
    }
    Dialect dialect() const override { return Dialect::Sqlite; }
    std::uint64_t dataVersion() override { return current().dataVersion(); }

private:
    SqliteStore &current()
    {
        if (m_writing) return m_pool.m_writer;
        if (!m_reader) {
            m_reader = m_pool.lend();
            // This BEGIN is deferred: the snapshot is fixed by the first read after it and then
            // holds until endRead.
            m_reader->run("BEGIN");
        }
        return *m_reader;
    }
    void endRead() noexcept
    {
        if (!m_reader) return;
        try {
            m_reader->run("COMMIT");
            m_pool.m_idle.giveBack(std::move(m_reader));
        } catch (const std::exception &) {
            m_reader.reset(); // a connection that cannot end its snapshot is not lent again
        }
    }

    SqlitePool &m_pool;
    std::unique_ptr<SqliteStore> m_reader;
    bool m_writing = false;
};

std::unique_ptr<Store> SqlitePool::session()
{
    return std::make_unique<Session>(*this);
}

} // namespace bo
