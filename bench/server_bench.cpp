// The server's speed aims: the item list of 50,000 items and a year's sales-by-item detail report,
// each over real HTTP from an in-process server on a seeded temporary database, and small requests
// answered beside a report being built.
#include "backoffice_server.h"
#include "database.h"
#include "demo.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{

struct Shop {
    std::filesystem::path dir;
    std::unique_ptr<bo::BackofficeServer> server;
    std::thread thread;
    int port = 0;
    std::string token;
    std::string yearQuery;

    Shop()
    {
        dir = std::filesystem::temp_directory_path() / ("bo-server-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        bo::ServerConfig config;
        config.dataDir = dir;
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
        std::cerr << "seeded 50,000 items and 100,000 sales lines in " << seconds << " s\n";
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
    }
};

Shop &shop()
{
    static Shop instance;
    return instance;
}

// Time from sending the request to the last byte of the answer (timed by hand, so the change made
// before a request is not counted). The body is counted and dropped as it arrives, so the
// figure is the server's and the wire's, not the growing of one 20 MB string on the client side.
// `afterChange`: every request follows a change to the data, so no kept answer can serve it.
void fetch(benchmark::State &state, const std::string &path, bool afterChange)
{
    Shop &s = shop();
    httplib::Client client("127.0.0.1", s.port);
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
std::string yearDetail()
{
    return "/api/v1/reports/sales/item?" + shop().yearQuery + "&barcode=ALL&kode_kategori=ALL&type=DETAIL";
}

void BM_ItemList50kAfterChange(benchmark::State &state)
{
    fetch(state, itemList, true);
}
void BM_ItemList50kUnchanged(benchmark::State &state)
{
    fetch(state, itemList, false);
}
void BM_SalesByItemDetailYearAfterChange(benchmark::State &state)
{
    fetch(state, yearDetail(), true);
}
void BM_SalesByItemDetailYearUnchanged(benchmark::State &state)
{
    fetch(state, yearDetail(), false);
}

// Several PCs at once: 8 clients ask for the unit list (a small answer, new connection each)
// while one client asks for a year's sales-by-item detail right after a change, so it is built
// anew. Counters: p50 and p99 of the small requests, in ms, over all iterations.
void BM_SmallGetsBesideColdYearReport(benchmark::State &state)
{
    Shop &s = shop();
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
        const auto started = std::chrono::steady_clock::now();
        const auto r = client.Get(yearDetail(), {{"Authorization", "Bearer " + s.token}},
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

BENCHMARK(BM_SmallGetsBesideColdYearReport)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

BENCHMARK(BM_ItemList50kAfterChange)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ItemList50kUnchanged)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_SalesByItemDetailYearAfterChange)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseManualTime();
BENCHMARK(BM_SalesByItemDetailYearUnchanged)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

namespace
{
// Where the time goes: the item query alone, rows streamed without building JSON.
void BM_ItemQueryOnly(benchmark::State &state)
{
    Shop &s = shop();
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
BENCHMARK(BM_ItemQueryOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
