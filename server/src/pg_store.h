#pragma once
// The shop's data in PostgreSQL, so that several servers (a chain's shops) share one database.
#include "store.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace bo
{

// A database URL (postgresql://... or postgres://...) rather than a folder.
bool isPostgresUrl(const std::string &data);

// The SQL text of the handlers with `?` and `?N` numbered the PostgreSQL way ($N); question marks
// inside quoted strings and names are left alone.
std::string numberedParameters(std::string_view sql);

// One libpq connection, used by one thread at a time. Statements are prepared once per connection,
// by their text.
class PgConnection
{
public:
    explicit PgConnection(const std::string &url);
    ~PgConnection();
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Runs one statement with parameters (sent as text, typed by the statement); throws DuplicateKey
    // naming the violated index for a unique violation, runtime_error for any other failure.
    std::unique_ptr<pg_result, void (*)(pg_result *)> run(std::string_view sql, const Params &params);
    // Runs statements without parameters.
    void script(const std::string &sql);
    // Still connected and outside any transaction: fit to serve another session.
    bool reusable() const;

private:
    [[noreturn]] void fail(const pg_result *result, const std::string &sql);

    pg_conn *m_conn = nullptr;
    std::map<std::string, std::string, std::less<>> m_prepared; // statement names by SQL text
};

// The connections of one PostgreSQL database, shared by the threads of a server. Write transactions
// run one after another across every server on the database (a transaction-scoped advisory lock,
// as SQLite's one writer); reads run beside them, each session in one REPEATABLE READ snapshot.
class PgPool final : public StorePool
{
public:
    explicit PgPool(std::string url);
    ~PgPool() override;
    PgPool(const PgPool &) = delete;
    PgPool &operator=(const PgPool &) = delete;

    std::unique_ptr<Store> session() override;

private:
    class Session;
    std::unique_ptr<PgConnection> lend();
    // The key of a unique index as SqliteStore names it: "table.column" (columns joined by ", ").
    std::string keyOf(const std::string &index);

    const std::string m_url;
    IdleConnections<PgConnection> m_idle;
    std::mutex m_mutex;                                     // guards m_keys
    std::map<std::string, std::string, std::less<>> m_keys; // unique indexes by name
};

} // namespace bo
