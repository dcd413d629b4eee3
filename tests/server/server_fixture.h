#pragma once
// Starts the server in-process on 127.0.0.1 with a random port and a temporary data folder, on
// each store: SQLite in that folder, or a fresh PostgreSQL database.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"
#include "test_stores.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;

// Barcodes of items the demo seed holds (its items 1, 50 and 51), which the tests book on.
namespace seeded
{
inline const std::string first = "8990001000001", A = "8990001000050", B = "8990001000051";
}

struct Reply {
    int status = 0; // 0: no answer
    std::string body;
    httplib::Headers headers;
    json data() const { return json::parse(body, nullptr, false); }
    std::string message() const
    {
        const json j = data();
        return j.is_object() && j.contains("message") && j["message"].is_string()
                   ? j["message"].get<std::string>()
                   : "";
    }
};

class ServerTest : public ::testing::TestWithParam<StoreKind>
{
protected:
    virtual StoreKind storeKind() const { return GetParam(); }
    // Changes the configuration of the servers the test starts.
    virtual void configure(bo::ServerConfig &) const {}
    void SetUp() override;
    void TearDown() override;
    // Starts the server on the data folder, as it is; stops it.
    void start();
    void stopServer();

    // Starts with the demo seed at a small size; the fixture's logins are read from its result.
    void seed(int items = 60, int salesLines = 600);
    std::string login(const std::string &user = "admin");

    Reply call(const std::string &method, const std::string &path, const std::string &body = "",
               const std::string &token = "use-default", const httplib::Headers &extra = {});
    Reply get(const std::string &path) { return call("GET", path); }
    Reply post(const std::string &path, const json &body) { return call("POST", path, body.dump()); }
    Reply put(const std::string &path, const json &body) { return call("PUT", path, body.dump()); }
    Reply del(const std::string &path, const json &body = nullptr)
    {
        return call("DELETE", path, body.is_null() ? "" : body.dump());
    }
    // A store of the test's own, beside the server's: it reads the latest commit.
    std::unique_ptr<bo::Store> store() { return m_server->database().session(); }
    // A write by another program on the same database, beside the server.
    void writeAsAnotherProgram(const std::string &sql, const bo::Params &params = {});
    void run(const std::vector<struct Case> &cases);
    std::int64_t stockOf(const std::string &barcode, const char *column = "stock_toko");

    std::filesystem::path m_dir;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<bo::BackofficeServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_token;
    std::atomic<std::int64_t> m_clockOffset{0};
    bo::DemoResult m_demo;
};

// The cases that only a SQLite file has (its own files, its schema version).
class SqliteServerTest : public ServerTest
{
protected:
    StoreKind storeKind() const override { return StoreKind::Sqlite; }
};
