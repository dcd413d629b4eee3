#pragma once
#include "store.h"

#include <filesystem>
#include <map>
#include <memory>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

namespace bo
{

// One SQLite connection in WAL mode with foreign keys on; prepared statements are cached by
// their text. Not thread-safe on its own: the server serialises requests around it.
class SqliteStore final : public Store
{
public:
    explicit SqliteStore(const std::filesystem::path &file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore &) = delete;
    SqliteStore &operator=(const SqliteStore &) = delete;

    void transaction(const std::function<void()> &fn) override;
    void each(std::string_view sql, const Params &params,
              const std::function<void(const Row &)> &onRow) override;
    std::int64_t execute(std::string_view sql, const Params &params = {}) override;
    std::int64_t lastInsertId() override;
    std::uint64_t dataVersion() override;

    // Runs a script of several statements without parameters (migrations only).
    void script(const std::string &sql);
    int userVersion();

private:
    sqlite3_stmt *prepare(std::string_view sql, const Params &params);
    [[noreturn]] void fail(const std::string &what);

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *, std::less<>> m_statements;
    int m_depth = 0;
};

// Applies every migration the file has not seen yet, each in its own transaction; migration N
// brings the file from user_version N-1 to N. A file newer than the list is refused.
void migrate(SqliteStore &store, std::span<const char *const> migrations);
// The shop's own schema.
void migrate(SqliteStore &store);

} // namespace bo
