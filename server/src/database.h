#pragma once
#include "response_cache.h"
#include "store.h"

#include <filesystem>
#include <memory>

namespace bo
{

class SqlitePool;

// The shop's database as the server's threads share it: a store per request, and the large
// answers kept on its data.
class Database
{
public:
    explicit Database(const std::filesystem::path &file);
    ~Database();
    // A store for one thread, for as long as it lives (one request, one tool run).
    std::unique_ptr<Store> session();
    ResponseCache &cache() { return m_cache; }

private:
    std::unique_ptr<SqlitePool> m_pool;
    ResponseCache m_cache{256u << 20};
};

} // namespace bo
