#pragma once
#include "store.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bo
{

// One SQLite connection with foreign keys on; prepared statements are cached by their text. Not
// thread-safe: one thread uses it at a time. Read-only connections serve the reads of a pool.
class SqliteStore final : public Store
{
public:
    enum class Access { ReadWrite, ReadOnly };
    explicit SqliteStore(const std::filesystem::path &file, Access access = Access::ReadWrite);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    void transaction(const std::function<void()> &fn) override;
    void each(std::string_view sql, const Params &params,
              const std::function<void(const Row &)> &onRow) override;
    std::int64_t execute(std::string_view sql, const Params &params = {}) override;
    std::uint64_t dataVersion() override;
    void script(const std::string &sql) override;
    Dialect dialect() const override { return Dialect::Sqlite; }

    // Runs statements as they are, outside the transaction scope (pragmas, a read snapshot's BEGIN
    // and COMMIT).
    void run(const std::string &sql);

private:
    sqlite3_stmt *prepare(std::string_view sql, const Params &params);
    [[noreturn]] void fail(const std::string &what);

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *, std::less<>> m_statements;
    int m_depth = 0;
};

// The connections of one database file (WAL) shared by the threads of the server: one writer, on
// which the write transactions of all sessions run one after another, and read-only connections,
// one lent to each session that reads, so reads run side by side and beside a write.
class SqlitePool final : public StorePool
{
public:
    // Opens the writer.
    explicit SqlitePool(std::filesystem::path file);
    ~SqlitePool() override;
    SqlitePool(const SqlitePool &) = delete;
    SqlitePool &operator=(const SqlitePool &) = delete;

    // A store for one thread's requests; it gives its read connection back when it ends.
    std::unique_ptr<Store> session() override;

private:
    class Session;
    std::unique_ptr<SqliteStore> lend();

    const std::filesystem::path m_file;
    SqliteStore m_writer;
    std::mutex m_writeLock;
    IdleConnections<SqliteStore> m_idle; // readers not lent out
};

} // namespace bo
