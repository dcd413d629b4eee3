#pragma once
#include "sqlite_store.h"

#include <filesystem>
#include <memory>
#include <mutex>

namespace bo
{

// The store with the lock that serialises requests on it.
class Database
{
public:
    explicit Database(const std::filesystem::path &file);
    Store &store() { return *m_store; }
    std::mutex &mutex() { return m_mutex; }

private:
    std::unique_ptr<SqliteStore> m_store;
    std::mutex m_mutex;
};

} // namespace bo
