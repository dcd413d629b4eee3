#include "database.h"

#include "server_config.h"
#include "sqlite_store.h"

namespace bo
{

Database::Database(const ServerConfig &config)
    : m_pool(std::make_unique<SqlitePool>(config.dataDir / "backoffice.sqlite3")),
      m_sessions(config.dataDir / "sessions.sqlite3", config)
{
}

Database::~Database() = default;

std::unique_ptr<Store> Database::session()
{
    return m_pool->session();
}

} // namespace bo
