// The PostgreSQL store's own words: parameters numbered the PostgreSQL way, cells read by their
// column's type, unique keys named as SQLite names them.
#include "parallel.h"
#include "pg_store.h"
#include "schema.h"
#include "test_stores.h"

#include <atomic>
#include <cmath>

namespace
{

TEST(PgSqlTest, ParametersAreNumberedOutsideQuotes)
{
    const struct {
        const char *sql, *numbered;
    } cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"a = ? AND b = ?", "a = $1 AND b = $2"},
        {"a = ?1 OR b = ?1 AND c = ?2", "a = $1 OR b = $1 AND c = $2"},
        {"a = ?2 AND b = ?", "a = $2 AND b = $3"}, // a bare ? follows the highest number
        {"a = '?' AND b = ?", "a = '?' AND b = $1"},
        {"a = 'it''s ?' AND b = ?", "a = 'it''s ?' AND b = $1"},
        {R"(SELECT "col?" FROM t WHERE x = ?)", R"(SELECT "col?" FROM t WHERE x = $1)"},
        {"LIMIT ?10", "LIMIT $10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bo::numberedParameters(c.sql), c.numbered) << c.sql;
}

TEST(PgSqlTest, OnlyPostgresUrlsChooseIt)
{
    EXPECT_TRUE(bo::isPostgresUrl("postgresql://db/shop"));
    EXPECT_TRUE(bo::isPostgresUrl("postgres:///shop?host=/tmp"));
    EXPECT_FALSE(bo::isPostgresUrl("/var/lib/shop"));
    EXPECT_FALSE(bo::isPostgresUrl("postgresql"));
}

class PgStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_STORE(StoreKind::Postgres);
        m_database = std::make_unique<TestDatabase>(StoreKind::Postgres, schema());
        m_pool = std::make_unique<bo::PgPool>(m_database->url);
    }
    virtual TestDatabase::Schema schema() const { return TestDatabase::Migrated; }
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<bo::PgPool> m_pool;
};

// Every cell comes back as the kind its column's type says, never guessed from its text; a type the
// store does not read is refused.
TEST_F(PgStoreTest, CellsAreReadByTheirColumnsType)
{
    const auto db = m_pool->session();
    bo::Row row;
    ASSERT_TRUE(db->queryOne(R"SQL(
        SELECT 7::smallint, -8::integer, 9000000000::bigint, 1.25::double precision,
               SUM(x), AVG(x), true, 'teks'::varchar, '12'::text, NULL::bigint
        FROM (VALUES (1::bigint), (2::bigint)) AS v(x))SQL",
                             {}, row));
    const struct {
        bo::Cell::Kind kind;
        std::int64_t integer;
        double real;
        std::string text;
    } expected[] = {
        {bo::Cell::Integer, 7, 0, ""}, {bo::Cell::Integer, -8, 0, ""}, {bo::Cell::Integer, 9000000000, 0, ""},
        {bo::Cell::Real, 0, 1.25, ""}, {bo::Cell::Integer, 3, 0, ""},  {bo::Cell::Real, 0, 1.5, ""},
        {bo::Cell::Integer, 1, 0, ""}, {bo::Cell::Text, 0, 0, "teks"}, {bo::Cell::Text, 0, 0, "12"},
        {bo::Cell::Null, 0, 0, ""},
    };
    ASSERT_EQ(row.cols.size(), std::size(expected));
    for (std::size_t i = 0; i < row.cols.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.cols[i].kind, expected[i].kind);
        EXPECT_EQ(row.cols[i].integer, expected[i].integer);
        EXPECT_DOUBLE_EQ(row.cols[i].real, expected[i].real);
        EXPECT_EQ(row.cols[i].text, expected[i].text);
    }
    EXPECT_THROW(db->queryOne("SELECT now()", {}, row), std::runtime_error);
    // The failed read ended its snapshot; the session reads on.
    ASSERT_TRUE(db->queryOne("SELECT ?::bigint + 1", {std::int64_t{41}}, row));
    EXPECT_EQ(row.i(0), 42);
}

// Parameters keep their value: large numbers, fractions, text with quotes and non-ASCII letters;
// a text holding NUL is refused rather than cut short.
TEST_F(PgStoreTest, ParametersKeepTheirValues)
{
    const auto db = m_pool->session();
    bo::Row row;
    ASSERT_TRUE(db->queryOne("SELECT ?::bigint, ?::double precision, ?::text, ?::text IS NULL",
                             {std::int64_t{-9007199254740993}, 0.1, std::string("O'Neil \"kué\""), nullptr},
                             row));
    EXPECT_EQ(row.i(0), -9007199254740993);
    EXPECT_EQ(row.d(1), 0.1);
    EXPECT_EQ(row.s(2), "O'Neil \"kué\"");
    EXPECT_EQ(row.i(3), 1);
    EXPECT_THROW(db->queryOne("SELECT ?::text", {std::string("a\0b", 3)}, row), std::runtime_error);
}

// A duplicate is named "table.column" as SQLite names it (columns of a key joined by ", "), also
// for an index made after the pool opened; the transaction is rolled back and the session goes on.
TEST_F(PgStoreTest, DuplicatesNameTheirKey)
{
    bo::migrate(*m_pool->session());
    const auto db = m_pool->session();
    db->execute("INSERT INTO units(kode_satuan, nama_satuan) VALUES ('PCS', 'Pieces')");
    const auto duplicate = [&](const std::string &sql) {
        try {
            db->execute(sql);
        } catch (const bo::DuplicateKey &e) {
            return e.key;
        }
        return std::string("no duplicate");
    };
    EXPECT_EQ(duplicate("INSERT INTO units(kode_satuan, nama_satuan) VALUES ('PCS', 'Lagi')"),
              "units.kode_satuan");
    db->execute("INSERT INTO counters(name, value) VALUES ('a', 1)");
    EXPECT_EQ(duplicate("INSERT INTO counters(name, value) VALUES ('a', 2)"), "counters.name");
    db->script("CREATE TABLE pairs (a bigint, b text, UNIQUE (a, b))");
    db->execute("INSERT INTO pairs VALUES (1, 'x')");
    EXPECT_EQ(duplicate("INSERT INTO pairs VALUES (1, 'x')"), "pairs.a, pairs.b");
    bo::Row row;
    ASSERT_TRUE(db->queryOne("SELECT COUNT(*) FROM units", {}, row));
    EXPECT_EQ(row.i(0), 1);
}

} // namespace

namespace
{

class PgEmptyDatabaseTest : public PgStoreTest
{
protected:
    TestDatabase::Schema schema() const override { return TestDatabase::Empty; }
};

// Servers of a chain started at once on an empty database: one migrates, the others find it done.
TEST_F(PgEmptyDatabaseTest, ServersStartingAtOnceMigrateOnce)
{
    std::atomic<int> failures{0};
    inParallel(4, [&](int) {
        try {
            bo::PgPool pool(m_database->url);
            bo::migrate(*pool.session());
        } catch (const std::exception &e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
    });
    EXPECT_EQ(failures, 0);
    const auto db = m_pool->session();
    EXPECT_EQ(bo::storedSchemaVersion(*db), bo::schemaVersion());
    bo::Row row;
    ASSERT_TRUE(db->queryOne(
        "SELECT (SELECT COUNT(*) FROM schema_version), (SELECT COUNT(*) FROM data_version)", {}, row));
    EXPECT_EQ(row.i(0), 1);
    EXPECT_EQ(row.i(1), 1);
}

// A database a newer server migrated is not touched: this one refuses to start on it.
TEST_F(PgStoreTest, RefusesADatabaseOfANewerSchema)
{
    m_pool->session()->execute("UPDATE schema_version SET version = ?",
                               {static_cast<std::int64_t>(bo::schemaVersion() + 1)});
    try {
        bo::migrate(*m_pool->session());
        ADD_FAILURE() << "migrated a newer database";
    } catch (const std::runtime_error &e) {
        EXPECT_NE(std::string(e.what()).find("newer than this server knows"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bo::storedSchemaVersion(*m_pool->session()), bo::schemaVersion() + 1);
}

} // namespace
