#include "database.h"

#include "sqlite_store.h"

namespace bo
{

Database::Database(const std::filesystem::path &file) : m_pool(std::make_unique<SqlitePool>(file))
{
}

Database::~Database() = default;

std::unique_ptr<Store> Database::session()
{
    return m_pool->session();
}

} // namespace bo
