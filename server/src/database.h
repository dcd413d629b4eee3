#pragma once
#include "response_cache.h"
#include "sessions.h"
#include "store.h"

#include <filesystem>
#include <memory>

namespace bo
{

// The shop's database as the server's threads share it: a store per request, and the large
// answers kept on its data; beside it the login sessions, in a file of this server's own.
class Database
{
public:
    // Opens the PostgreSQL database of `config.databaseUrl`, or else backoffice.sqlite3 in
    // `config.dataDir`, and brings its schema up to date; sessions.sqlite3 is in `config.dataDir`.
    explicit Database(const ServerConfig &config);
    ~Database();
    // A store for one thread, for as long as it lives (one request, one tool run).
    std::unique_ptr<Store> session();
    SessionStore &sessions() { return m_sessions; }
    ResponseCache &cache() { return m_cache; }

private:
    std::unique_ptr<StorePool> m_pool;
    SessionStore m_sessions;
    ResponseCache m_cache{256u << 20};
};

} // namespace bo
