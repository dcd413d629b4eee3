/*
 * Runs a real server on a thread of the test process and talks to it over HTTP. SetUp makes the
 * database, then start() configures, binds and serves. seed() has to come before login(), which
 * keeps the token that call() sends by default. Requests go through call(), while seed() and
 * stockOf() reach the database directly through store(). TearDown ends the server before it drops
 * the database.
 */
#include "server_fixture.h"

#include "cases.h"
#include "sqlite_store.h"

#include <chrono>
#include <random>

INSTANTIATE_TEST_SUITE_P(Stores, ServerTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

void ServerTest::SetUp()
{
    REQUIRE_STORE(storeKind());
    std::random_device random;
    m_dir = std::filesystem::temp_directory_path() / ("bo-server-test-" + std::to_string(random()));
    m_database = std::make_unique<TestDatabase>(storeKind());
    start();
}

void ServerTest::start()
{
    bo::ServerConfig config;
    m_database->configure(config, m_dir);
    config.passwordRounds = 1000; // the shipped 600,000 make every login take a third of a second
    // Real time plus an offset that a test can move; the offset is atomic because server threads
    // may read it meanwhile.
    config.clock = [this] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() +
               m_clockOffset.load();
    };
    // Runs after the defaults, so a derived fixture can override them, and before the server is
    // built from the result.
    configure(config);
    m_server = std::make_unique<bo::BackofficeServer>(config);
    m_port = m_server->bind("127.0.0.1", 0);
    ASSERT_GT(m_port, 0);
    m_thread = std::thread([this] { m_server->serve(); });
    // A stop before the server's loop runs would be lost: the first answer shows it runs.
    for (int tries = 0; tries < 500 && call("GET", "/api/started").status == 0; ++tries)
        std::this_thread::yield();
}

void ServerTest::TearDown()
{
    stopServer();
    m_database.reset();
    // With an error code remove_all does not throw on a failed cleanup. m_dir is still empty when
    // SetUp ended before choosing it.
    std::error_code ignored;
    if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
}

void ServerTest::stopServer()
{
    if (m_server) m_server->stop();
    // The thread uses m_server, so the join has to come before the reset. The checks allow a
    // second call, as when a test stops the server itself.
    if (m_thread.joinable()) m_thread.join();
    m_server.reset();
}

void ServerTest::seed(int items, int salesLines)
{
    bo::DemoSize size;
    size.items = items;
    size.salesLines = salesLines;
    size.suppliers = 5;
    m_demo = bo::seedDemo(*store(), m_server->config(), size);
}

std::string ServerTest::login(const std::string &user)
{
    const Reply r = call("POST", "/api/auth/login",
                         json{{"user_id", user}, {"password", m_demo.logins.at(user)}}.dump(), "");
    EXPECT_EQ(r.status, 201) << r.body;
    m_token = r.data().value("access_token", "");
    return m_token;
}

Reply ServerTest::call(const std::string &method, const std::string &path, const std::string &body,
                       const std::string &token, const httplib::Headers &extra)
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(5);
    httplib::Headers headers;
    // An empty token goes out as "Bearer -", so a call without a login still carries the header.
    const std::string bearer = token == "use-default" ? m_token : token;
    headers.emplace("Authorization", "Bearer " + (bearer.empty() ? std::string("-") : bearer));
    headers.insert(extra.begin(), extra.end());
    const std::string type = "application/json";
    auto send = [&]() -> httplib::Result {
        if (method == "POST") return client.Post(path, headers, body, type);
        if (method == "PUT") return client.Put(path, headers, body, type);
        if (method == "DELETE") return client.Delete(path, headers, body, type);
        return client.Get(path, headers);
    };
    const httplib::Result result = send();
    Reply reply;
    if (result) {
        reply.status = result->status;
        reply.body = result->body;
        reply.headers = result->headers;
    }
    return reply;
}

void ServerTest::writeAsAnotherProgram(const std::string &sql, const bo::Params &params)
{
    if (storeKind() == StoreKind::Sqlite) {
        bo::SqliteStore(m_dir / "backoffice.sqlite3").execute(sql, params);
        return;
    }
    bo::PgPool pool(m_database->url);
    pool.session()->execute(sql, params);
}

void ServerTest::run(const std::vector<Case> &cases)
{
    runCases(*this, cases, [this](const std::string &m, const std::string &p, const std::string &b) {
        return call(m, p, b);
    });
}

std::int64_t ServerTest::stockOf(const std::string &barcode, const char *column)
{
    bo::Row row;
    // A column name cannot be a bound parameter, so it is joined into the text; the barcode is
    // bound.
    store()->queryOne(std::string("SELECT ") + column + " FROM items WHERE barcode = ?", {barcode}, row);
    return row.i(0);
}
