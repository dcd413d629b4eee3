#include "sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bo
{

std::int64_t Row::i(std::size_t i) const
{
    const Cell &c = cols.at(i);
    switch (c.kind) {
    case Cell::Integer:
        return c.integer;
    case Cell::Real:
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
    each(sql, params, [&](const Row &r) { rows.push_back(r); });
    return rows;
}

bool Store::queryOne(std::string_view sql, const Params &params, Row &out)
{
    bool found = false;
    each(sql, params, [&](const Row &r) {
        if (!found) out = r;
        found = true;
    });
    return found;
}

SqliteStore::SqliteStore(const std::filesystem::path &file)
{
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open database " + file.string() + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
    // A large page cache and memory-mapped reads: the year-long reports read most of the file.
    script("PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA synchronous=NORMAL; "
           "PRAGMA cache_size=-65536; PRAGMA mmap_size=268435456;");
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
    throw std::runtime_error(what + ": " + sqlite3_errmsg(m_db));
}

void SqliteStore::script(const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("SQL script failed: " + message);
    }
}

int SqliteStore::userVersion()
{
    Row row;
    queryOne("PRAGMA user_version", {}, row);
    return static_cast<int>(row.i(0));
}

sqlite3_stmt *SqliteStore::prepare(std::string_view sql, const Params &params)
{
    sqlite3_stmt *stmt = nullptr;
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        stmt = it->second;
        sqlite3_reset(stmt);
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
            rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) fail("cannot bind parameter");
        ++index;
    }
    return stmt;
}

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
    return sqlite3_changes64(m_db);
}

std::uint64_t SqliteStore::dataVersion()
{
    // This connection's own changes (counted at once, also when later rolled back, which only
    // makes the version change needlessly) and commits by other connections to the file.
    std::uint64_t others = 0;
    each("PRAGMA data_version", {}, [&](const Row &r) { others = static_cast<std::uint64_t>(r.i(0)); });
    return static_cast<std::uint64_t>(sqlite3_total_changes64(m_db)) + (others << 32);
}

std::int64_t SqliteStore::lastInsertId()
{
    return sqlite3_last_insert_rowid(m_db);
}

void SqliteStore::transaction(const std::function<void()> &fn)
{
    if (m_depth > 0) {
        fn();
        return;
    }
    execute("BEGIN IMMEDIATE");
    ++m_depth;
    try {
        fn();
        --m_depth;
        execute("COMMIT");
    } catch (...) {
        m_depth = 0;
        try {
            execute("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

} // namespace bo
