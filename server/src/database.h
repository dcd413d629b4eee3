#pragma once
#include "response_cache.h"
#include "sqlite_store.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace bo
{

// The store with the lock that serialises requests on it, and the large answers kept on its data
// (guarded by the same lock).
class Database
{
public:
    explicit Database(const std::filesystem::path &file);
    Store &store() { return *m_store; }
    std::mutex &mutex() { return m_mutex; }
    ResponseCache &cache() { return m_cache; }

private:
    std::unique_ptr<SqliteStore> m_store;
    std::mutex m_mutex;
    ResponseCache m_cache{256u << 20};
};

} // namespace bo
