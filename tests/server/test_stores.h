#pragma once
// The two stores the server's tests and flows run on: a SQLite file in the test's folder, and a
// fresh database of its own on the PostgreSQL cluster named by BACKOFFICE_TEST_PG (scripts/test
// starts one; scripts/pg-cluster starts one by hand). Without it the PostgreSQL cases fail, unless
// BACKOFFICE_SKIP_PG=1 says to skip them.
#include "pg_store.h"
#include "schema.h"
#include "server_config.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

enum class StoreKind { Sqlite, Postgres };

inline void PrintTo(StoreKind kind, std::ostream *out)
{
    *out << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}

inline std::string storeName(const ::testing::TestParamInfo<StoreKind> &info)
{
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

inline std::string pgClusterUrl()
{
    const char *url = std::getenv("BACKOFFICE_TEST_PG");
    return url ? url : "";
}

// In a fixture's SetUp: for PostgreSQL without a cluster, fails the test (or skips it by the flag).
#define REQUIRE_STORE(kind)                                                                                  \
    if ((kind) == StoreKind::Postgres && pgClusterUrl().empty()) {                                           \
        const char *skip = std::getenv("BACKOFFICE_SKIP_PG");                                                \
        if (skip && std::string(skip) == "1") GTEST_SKIP() << "PostgreSQL skipped: BACKOFFICE_SKIP_PG=1";    \
        FAIL() << "PostgreSQL cases need BACKOFFICE_TEST_PG=postgresql://... (scripts/pg-cluster start DIR " \
                  "prints one), or BACKOFFICE_SKIP_PG=1 to skip them";                                       \
    }

// A database of the test's own on the cluster, dropped at the end; none for SQLite. Migrated, or
// empty when asked.
class TestDatabase
{
public:
    enum Schema { Migrated, Empty };
    explicit TestDatabase(StoreKind kind, Schema schema = Migrated)
    {
        if (kind == StoreKind::Sqlite) return;
        std::random_device random;
        m_name = "bo_test_" + std::to_string(random()) + std::to_string(random());
        bo::PgConnection cluster(pgClusterUrl());
        // Copied from a migrated template, made once per cluster and schema version (the lock keeps
        // parallel test programs from making it twice): cheaper than migrating every database.
        const std::string tmpl = "bo_template_" + std::to_string(bo::schemaVersion());
        cluster.script("SELECT pg_advisory_lock(4242)");
        if (PQntuples(cluster.run("SELECT 1 FROM pg_database WHERE datname = ?", {tmpl}).get()) == 0) {
            cluster.script("DROP DATABASE IF EXISTS " + tmpl + "_new");
            cluster.script("CREATE DATABASE " + tmpl + "_new");
            {
                bo::PgPool pool(urlOf(tmpl + "_new"));
                bo::migrate(*pool.session());
            }
            cluster.script("ALTER DATABASE " + tmpl + "_new RENAME TO " + tmpl);
        }
        cluster.script("CREATE DATABASE " + m_name + (schema == Migrated ? " TEMPLATE " + tmpl : ""));
        cluster.script("SELECT pg_advisory_unlock(4242)");
        url = urlOf(m_name);
    }
    ~TestDatabase()
    {
        if (m_name.empty()) return;
        try {
            bo::PgConnection(pgClusterUrl()).script("DROP DATABASE " + m_name + " WITH (FORCE)");
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Where the server finds it: the URL, or the folder for SQLite.
    void configure(bo::ServerConfig &config, const std::filesystem::path &dir) const
    {
        config.dataDir = dir;
        config.databaseUrl = url;
    }

    std::string url; // empty for SQLite

private:
    static std::string urlOf(const std::string &database)
    {
        const std::string cluster = pgClusterUrl();
        return cluster + (cluster.find('?') == std::string::npos ? "?" : "&") + "dbname=" + database;
    }

    std::string m_name;
};
