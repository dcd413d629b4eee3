// A shop chain: several server processes (the real program) on one PostgreSQL database. Bookings
// through all of them count exactly, a change through one is seen through every other at once, and
// a server killed mid-stream loses no movement it answered.
#include "bodies.h"
#include "parallel.h"
#include "schema.h"
#include "server_process.h"
#include "test_stores.h"

#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include <unistd.h>

namespace
{

using seeded::A;

Reply send(int port, const std::string &token, const std::string &method, const std::string &path,
           const json &body = nullptr)
{
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    const httplib::Result result = method == "POST"
                                       ? client.Post(path, headers, body.dump(), "application/json")
                                       : client.Get(path, headers);
    Reply reply;
    if (result) {
        reply.status = result->status;
        reply.body = result->body;
    }
    return reply;
}

json movement(std::int64_t qty)
{
    return json{{"detail_barang", json::array({movementLine(A, qty)})}};
}

class ChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_STORE(StoreKind::Postgres);
        std::random_device random;
        m_dir = std::filesystem::temp_directory_path() / ("bo-chain-test-" + std::to_string(random()));
        m_database = std::make_unique<TestDatabase>(StoreKind::Postgres);
        m_pool = std::make_unique<bo::PgPool>(m_database->url);
        bo::ServerConfig config;
        config.dataDir = m_dir;
        config.passwordRounds = 1000;
        std::filesystem::create_directories(m_dir);
        m_demo = bo::seedDemo(*m_pool->session(), config, {.items = 60, .suppliers = 5, .salesLines = 100});
        for (const char *name : {"a", "b"}) {
            m_servers.push_back(std::make_unique<ServerProcess>(m_database->url, m_dir / name));
            const Reply r = send(m_servers.back()->port, "-", "POST", "/api/auth/login",
                                 json{{"user_id", "admin"}, {"password", m_demo.logins.at("admin")}});
            ASSERT_EQ(r.status, 201) << r.body;
            m_tokens.push_back(r.data()["access_token"]);
        }
    }
    void TearDown() override
    {
        m_servers.clear();
        m_pool.reset();
        m_database.reset();
        std::error_code ignored;
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir, ignored);
    }

    Reply call(std::size_t server, const std::string &method, const std::string &path,
               const json &body = nullptr)
    {
        return send(m_servers.at(server)->port, m_tokens.at(server), method, path, body);
    }
    bo::Row read(const std::string &sql, const bo::Params &params = {})
    {
        bo::Row row;
        EXPECT_TRUE(m_pool->session()->queryOne(sql, params, row)) << sql;
        return row;
    }
    // The movement numbers stored for the item.
    std::set<std::string> storedNumbers()
    {
        std::set<std::string> numbers;
        m_pool->session()->each(R"SQL(
            SELECT m.no_faktur FROM movements m JOIN movement_lines l ON l.movement_id = m.id
            JOIN items i ON i.id = l.item_id WHERE i.barcode = ?)SQL",
                                {A}, [&](const bo::Row &r) { numbers.insert(r.s(0)); });
        return numbers;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<bo::PgPool> m_pool;
    bo::DemoResult m_demo;
    std::vector<std::unique_ptr<ServerProcess>> m_servers;
    std::vector<std::string> m_tokens;
};

// Four clients on each server book 100 movements each on one item, adds and returns mixed; the
// opening stock is small, so some returns are refused for want of stock. The stock is exactly
// what the answered bookings say, and no two got one number.
TEST_F(ChainTest, FourClientsOnEachOfTwoServersLeaveTheExactStock)
{
    const std::int64_t opening = 20;
    m_pool->session()->execute("UPDATE items SET stock_toko = ?, stock_return = 0 WHERE barcode = ?",
                               {opening, A});
    constexpr int kClientsPerServer = 4, kEach = 100;
    std::mutex mutex;
    std::int64_t added = 0, returned = 0;
    std::vector<std::string> numbers;
    std::map<int, int> statuses;
    inParallel(2 * kClientsPerServer, [&](int client) {
        std::mt19937 dice(static_cast<unsigned>(client));
        for (int i = 0; i < kEach; ++i) {
            const bool add = dice() % 2 == 0;
            const std::int64_t qty = 1 + dice() % 5;
            const Reply r = call(static_cast<std::size_t>(client % 2), "POST",
                                 add ? "/api/v1/add_items" : "/api/v1/mutation_items", movement(qty));
            std::lock_guard lock(mutex);
            ++statuses[r.status];
            if (r.status != 201) continue;
            (add ? added : returned) += qty;
            numbers.push_back(r.message());
        }
    });

    EXPECT_EQ(statuses[201] + statuses[400], 2 * kClientsPerServer * kEach) << "only bookings and refusals";
    EXPECT_GT(statuses[400], 0) << "no return was refused: the case does not reach an empty stock";
    const bo::Row stock = read("SELECT stock_toko, stock_return FROM items WHERE barcode = ?", {A});
    EXPECT_EQ(stock.i(0), opening + added - returned);
    EXPECT_EQ(stock.i(1), returned);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size())
        << "two movements got one number";
    const std::set<std::string> stored = storedNumbers();
    for (const std::string &number : numbers)
        EXPECT_TRUE(stored.contains(number)) << "the answered number " << number << " has no movement";
}

// The item list a server keeps, and a supplier list: a change through one server is in the other's
// answer on its very next request, both ways, though the item list was kept (by the data version
// the other server's commit raised).
TEST_F(ChainTest, AChangeThroughOneServerIsSeenThroughTheOtherAtOnce)
{
    const auto listedQty = [&](std::size_t server) {
        const Reply r = call(server, "GET", "/api/v1/item");
        EXPECT_EQ(r.status, 200);
        for (const json &item : r.data())
            if (item["barcode"] == A) return item["qty"].get<std::int64_t>();
        return std::int64_t{-1};
    };
    for (int round = 0; round < 4; ++round) {
        const std::size_t writer = static_cast<std::size_t>(round % 2), reader = 1 - writer;
        const std::int64_t before = listedQty(reader);
        ASSERT_GE(before, 0);
        ASSERT_EQ(listedQty(reader), before); // now a kept answer
        ASSERT_EQ(call(reader, "GET", "/api/v1/suppliers").status, 200);
        const std::string name = "PT CABANG " + std::to_string(round);
        const Reply added =
            call(writer, "POST", "/api/v1/suppliers", json{{"kode_supplier", "-"}, {"nama_supplier", name}});
        ASSERT_EQ(added.status, 201) << added.body;
        ASSERT_EQ(call(writer, "POST", "/api/v1/add_items", movement(3)).status, 201);

        EXPECT_EQ(listedQty(reader), before + 3) << "server " << reader << " answered a stale item list";
        const Reply listed = call(reader, "GET", "/api/v1/suppliers");
        ASSERT_EQ(listed.status, 200);
        bool found = false;
        for (const json &s : listed.data())
            found = found || s["nama_supplier"] == name;
        EXPECT_TRUE(found) << name << " added through server " << writer << " is not listed by " << reader;
    }
}

// Clients stream movements to one server, which is killed (SIGKILL) while they do. Every movement
// it answered 201 is stored, the stock holds exactly the stored movements, and the other server
// books on.
TEST_F(ChainTest, AServerKilledDuringAStreamOfMovementsLosesNoAnsweredOne)
{
    const std::int64_t opening = read("SELECT stock_toko FROM items WHERE barcode = ?", {A}).i(0);
    const std::size_t before = storedNumbers().size();
    std::mutex mutex;
    std::condition_variable enough;
    std::vector<std::string> answered;
    constexpr int kClients = 4;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&] {
            // Until the server is gone: a request without an answer ends the stream.
            for (;;) {
                const Reply r = call(0, "POST", "/api/v1/add_items", movement(1));
                if (r.status == 0) return;
                std::lock_guard lock(mutex);
                if (r.status == 201) answered.push_back(r.message());
                enough.notify_all();
            }
        });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(enough.wait_for(lock, std::chrono::seconds(60), [&] { return answered.size() >= 40; }))
            << "the stream did not start";
    }
    m_servers[0]->killHard();
    for (std::thread &t : clients)
        t.join();

    const std::set<std::string> stored = storedNumbers();
    for (const std::string &number : answered)
        EXPECT_TRUE(stored.contains(number)) << "the answered number " << number << " was lost";
    EXPECT_GE(stored.size() - before, answered.size());
    EXPECT_EQ(read("SELECT stock_toko FROM items WHERE barcode = ?", {A}).i(0),
              opening + static_cast<std::int64_t>(stored.size() - before))
        << "the stock and the stored movements disagree";
    const Reply after = call(1, "POST", "/api/v1/add_items", movement(1));
    EXPECT_EQ(after.status, 201) << after.body;
}

} // namespace
