/*
 * Chooses the main store, SQLite in the data directory when databaseUrl is empty and PgPool
 * otherwise, while sessions always get their own SQLite file.
 */
#include "database.h"

#include "pg_store.h"
#include "schema.h"
#include "server_config.h"
#include "sqlite_store.h"

namespace bo
{

namespace
{

std::unique_ptr<StorePool> openPool(const ServerConfig &config)
{
    std::unique_ptr<StorePool> pool;
    if (config.databaseUrl.empty())
        pool = std::make_unique<SqlitePool>(config.dataDir / "backoffice.sqlite3");
    else
        pool = std::make_unique<PgPool>(config.databaseUrl);
    // Runs before the pool is handed out, so no caller gets a session ahead of it.
    migrate(*pool->session());
    return pool;
}

} // namespace

Database::Database(const ServerConfig &config)
    : m_pool(openPool(config)), m_sessions(config.dataDir / "sessions.sqlite3", config)
{
}

Database::~Database() = default;

std::unique_ptr<Store> Database::session()
{
    return m_pool->session();
}

} // namespace bo
