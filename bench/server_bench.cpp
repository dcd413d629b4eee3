// The server's speed aims: the item list of 50,000 items and a year's sales-by-item detail report,
// each over real HTTP from an in-process server on a seeded temporary database, and small requests
// answered beside a report being built. Every case runs on SQLite and on PostgreSQL: on the cluster
// named by BACKOFFICE_TEST_PG, or else on a throwaway one started with scripts/pg-cluster.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"
#include "pg_store.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

enum Engine { Sqlite, Postgres };

// A PostgreSQL cluster for the run: the one named, or a throwaway one (stopped at the end).
class Cluster
{
public:
    Cluster()
    {
        if (const char *named = std::getenv("BACKOFFICE_TEST_PG"); named && *named) {
            url = named;
            return;
        }
        m_dir = std::filesystem::temp_directory_path() / ("bo-bench-pg-" + std::to_string(::getpid()));
        const std::string start =
            std::string(BACKOFFICE_SOURCE_DIR "/scripts/pg-cluster start ") + m_dir.string();
        if (FILE *out = ::popen(start.c_str(), "r")) {
            char line[512] = {};
            if (std::fgets(line, sizeof line, out)) url = line;
            if (::pclose(out) != 0) url.clear();
        }
        while (!url.empty() && (url.back() == '\n' || url.back() == '\r'))
            url.pop_back();
    }
    ~Cluster()
    {
        if (m_dir.empty()) return;
        const std::string stop =
            std::string(BACKOFFICE_SOURCE_DIR "/scripts/pg-cluster stop ") + m_dir.string();
        if (std::system(stop.c_str()) != 0) std::cerr << "could not stop the cluster in " << m_dir << "\n";
        std::filesystem::remove_all(m_dir);
    }
    Cluster(const Cluster &) = delete;
    Cluster &operator=(const Cluster &) = delete;

    std::string url; // empty: no cluster

private:
    std::filesystem::path m_dir;
};

Cluster &cluster()
{
    static Cluster instance;
    return instance;
}

std::string databaseUrl(const std::string &name)
{
    const std::string &url = cluster().url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "dbname=" + name;
}

struct Shop {
    std::filesystem::path dir;
    std::string database; // PostgreSQL's, dropped at the end
    std::unique_ptr<bo::BackofficeServer> server;
    std::thread thread;
    int port = 0;
    std::string token;
    std::string yearQuery;

    explicit Shop(Engine engine)
    {
        const std::string name = "bo_bench_" + std::to_string(::getpid());
        dir = std::filesystem::temp_directory_path() /
              ("bo-server-bench-" + std::to_string(::getpid()) + (engine == Sqlite ? "-sqlite" : "-pg"));
        std::filesystem::remove_all(dir);
        bo::ServerConfig config;
        config.dataDir = dir;
        if (engine == Postgres) {
            bo::PgConnection(cluster().url).script("CREATE DATABASE " + name);
            database = name;
            config.databaseUrl = databaseUrl(name);
        }
        config.passwordRounds = 1000;
        config.logRequests = std::getenv("SERVER_BENCH_LOG") != nullptr;
        server = std::make_unique<bo::BackofficeServer>(config);
        bo::DemoSize size;
        size.items = 50000;
        size.salesLines = 100000;
        const auto start = std::chrono::steady_clock::now();
        bo::DemoResult demo;
        demo = bo::seedDemo(*server->database().session(), server->config(), size);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cerr << (engine == Sqlite ? "SQLite" : "PostgreSQL")
                  << ": seeded 50,000 items and 100,000 sales lines in " << seconds << " s\n";
        port = server->bind("127.0.0.1", 0);
        thread = std::thread([this] { server->serve(); });
        httplib::Client client("127.0.0.1", port);
        const auto r =
            client.Post("/api/auth/login",
                        nlohmann::json{{"user_id", "admin"}, {"password", demo.logins["admin"]}}.dump(),
                        "application/json");
        token = nlohmann::json::parse(r->body)["access_token"];
        yearQuery = "start_date=2000-01-01&end_date=2100-12-31"; // every stored sale: the seeded year
    }
    ~Shop()
    {
        server->stop();
        thread.join();
        server.reset();
        std::filesystem::remove_all(dir);
        if (!database.empty())
            bo::PgConnection(cluster().url).script("DROP DATABASE " + database + " WITH (FORCE)");
    }
};

// The shop of each engine, seeded when its first case runs; all end before the cluster does.
std::array<std::unique_ptr<Shop>, 2> &shops()
{
    cluster();
    static std::array<std::unique_ptr<Shop>, 2> instances;
    return instances;
}

Shop &shop(Engine engine)
{
    auto &made = shops()[engine];
    if (!made) made = std::make_unique<Shop>(engine);
    return *made;
}

// Time from sending the request to the last byte of the answer (timed by hand, so the change made
// before a request is not counted). The body is counted and dropped as it arrives, so the
// figure is the server's and the wire's, not the growing of one 20 MB string on the client side.
// `afterChange`: every request follows a change to the data, so no kept answer can serve it.
void fetch(benchmark::State &state, Engine engine, const std::string &path, bool afterChange)
{
    Shop &s = shop(engine);
    httplib::Client client("127.0.0.1", s.port);
    client.set_read_timeout(120);
    const httplib::Headers headers{{"Authorization", "Bearer " + s.token}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (afterChange)
            s.server->database().session()->execute(
                "UPDATE items SET harga_jual = harga_jual + 1 WHERE id = 1");
        bytes = 0;
        const auto started = std::chrono::steady_clock::now();
        const auto r = client.Get(path, headers, [&](const char *, std::size_t length) {
            bytes += length;
            return true;
        });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (!r || r->status != 200) {
            state.SkipWithError("request failed");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

const std::string itemList = "/api/v1/item";
std::string yearDetail(Engine engine)
{
    return "/api/v1/reports/sales/item?" + shop(engine).yearQuery +
           "&barcode=ALL&kode_kategori=ALL&type=DETAIL";
}

void BM_ItemList50kAfterChange(benchmark::State &state, Engine engine)
{
    fetch(state, engine, itemList, true);
}
void BM_ItemList50kUnchanged(benchmark::State &state, Engine engine)
{
    fetch(state, engine, itemList, false);
}
void BM_SalesByItemDetailYearAfterChange(benchmark::State &state, Engine engine)
{
    fetch(state, engine, yearDetail(engine), true);
}
void BM_SalesByItemDetailYearUnchanged(benchmark::State &state, Engine engine)
{
    fetch(state, engine, yearDetail(engine), false);
}

// Several PCs at once: 8 clients ask for the unit list (a small answer, new connection each)
// while one client asks for a year's sales-by-item detail right after a change, so it is built
// anew. Counters: p50 and p99 of the small requests, in ms, over all iterations.
void BM_SmallGetsBesideColdYearReport(benchmark::State &state, Engine engine)
{
    Shop &s = shop(engine);
    constexpr int kClients = 8;
    std::vector<double> smallMs;
    std::mutex mutex;
    double reportMs = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i)
            clients.emplace_back([&] {
                httplib::Client client("127.0.0.1", s.port);
                const httplib::Headers headers{{"Authorization", "Bearer " + s.token}};
                std::vector<double> mine;
                while (!done) {
                    const auto started = std::chrono::steady_clock::now();
                    const auto r = client.Get("/api/v1/unit", headers);
                    if (!r || r->status != 200) break;
                    mine.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                            .count());
                }
                std::lock_guard lock(mutex);
                smallMs.insert(smallMs.end(), mine.begin(), mine.end());
            });
        s.server->database().session()->execute("UPDATE items SET harga_jual = harga_jual + 1 WHERE id = 1");
        httplib::Client client("127.0.0.1", s.port);
        client.set_read_timeout(120); // measured, not bounded: on a loaded machine it takes seconds
        const auto started = std::chrono::steady_clock::now();
        const auto r = client.Get(yearDetail(engine), {{"Authorization", "Bearer " + s.token}},
                                  [](const char *, std::size_t) { return true; });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        done = true;
        for (std::thread &t : clients)
            t.join();
        state.SetIterationTime(seconds);
        reportMs += seconds * 1000;
        if (!r || r->status != 200) {
            state.SkipWithError("report request failed");
            return;
        }
    }
    if (smallMs.empty()) {
        state.SkipWithError("no small request answered");
        return;
    }
    std::sort(smallMs.begin(), smallMs.end());
    const auto at = [&](double share) {
        return smallMs[std::min(smallMs.size() - 1,
                                static_cast<std::size_t>(share * static_cast<double>(smallMs.size())))];
    };
    state.counters["small_p50_ms"] = at(0.50);
    state.counters["small_p99_ms"] = at(0.99);
    state.counters["small_max_ms"] = smallMs.back();
    state.counters["small_requests"] = static_cast<double>(smallMs.size());
    state.counters["report_ms"] = reportMs / static_cast<double>(state.iterations());
}

// Where the time goes: the item query alone, rows streamed without building JSON.
void BM_ItemQueryOnly(benchmark::State &state, Engine engine)
{
    Shop &s = shop(engine);
    for (auto _ : state) {
        std::size_t n = 0;
        s.server->database().session()->each(
            "SELECT i.id, i.kode_barang, i.barcode, i.nama_barang, i.kode_sub_kategori, c.nama_kategori, "
            "i.kode_supplier, s.nama_supplier, i.harga_beli, i.stock_toko, i.harga_jual, i.disc_jual, "
            "i.disc_rp, "
            "i.harga_disc, i.kode_satuan, u.nama_satuan, i.gambar FROM items i LEFT JOIN categories c ON "
            "c.kode_kategori = i.kode_sub_kategori LEFT JOIN suppliers s ON s.kode_supplier = "
            "i.kode_supplier LEFT "
            "JOIN units u ON u.kode_satuan = i.kode_satuan ORDER BY i.kode_barang",
            {}, [&](const bo::Row &) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}

// Each case on each engine, named "SQLite/..." and "PostgreSQL/...".
void registerCases(Engine engine)
{
    const std::string prefix = engine == Sqlite ? "SQLite/" : "PostgreSQL/";
    const auto manual = [&](const char *name, void (*run)(benchmark::State &, Engine), int iterations) {
        benchmark::RegisterBenchmark((prefix + name).c_str(), run, engine)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->UseManualTime();
    };
    manual("BM_SmallGetsBesideColdYearReport", BM_SmallGetsBesideColdYearReport, 5);
    manual("BM_ItemList50kAfterChange", BM_ItemList50kAfterChange, 10);
    manual("BM_ItemList50kUnchanged", BM_ItemList50kUnchanged, 10);
    manual("BM_SalesByItemDetailYearAfterChange", BM_SalesByItemDetailYearAfterChange, 10);
    manual("BM_SalesByItemDetailYearUnchanged", BM_SalesByItemDetailYearUnchanged, 10);
    benchmark::RegisterBenchmark((prefix + "BM_ItemQueryOnly").c_str(), BM_ItemQueryOnly, engine)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    registerCases(Sqlite);
    if (cluster().url.empty())
        std::cerr << "PostgreSQL: no cluster (BACKOFFICE_TEST_PG unset and scripts/pg-cluster failed); "
                     "its cases do not run\n";
    else
        registerCases(Postgres);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shops()[Sqlite].reset();
    shops()[Postgres].reset();
    return 0;
}
