#pragma once
#include "response_cache.h"
#include "sessions.h"
#include "sqlite_store.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace bo
{

// The store with the lock that serialises requests on it, and the large answers kept on its data
// (guarded by the same lock); beside them the login sessions, in a file of their own.
class Database
{
public:
    // Opens backoffice.sqlite3 and sessions.sqlite3 in `config.dataDir`.
    explicit Database(const ServerConfig &config);
    Store &store() { return *m_store; }
    SessionStore &sessions() { return m_sessions; }
    std::mutex &mutex() { return m_mutex; }
    ResponseCache &cache() { return m_cache; }

private:
    std::unique_ptr<SqliteStore> m_store;
    SessionStore m_sessions;
    std::mutex m_mutex;
    ResponseCache m_cache{256u << 20};
};

} // namespace bo
