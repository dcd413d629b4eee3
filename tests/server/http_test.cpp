// How answers travel: kept-alive connections without delay, large answers compressed.
#include "gzip.h"
#include "server_fixture.h"

#include <algorithm>
#include <chrono>

#include <zlib.h>

// Small answers on a kept-alive connection must not wait for the client's delayed acknowledgement
// (about 40 ms a request when the server leaves Nagle's algorithm on). The bar is half of that
// wait: a sanitized build on PostgreSQL, on a busy machine, takes a few milliseconds a request.
TEST_P(ServerTest, KeptAliveConnectionsAnswerWithoutDelay)
{
    seed();
    login();
    httplib::Client client("127.0.0.1", m_port);
    client.set_keep_alive(true);
    client.set_bearer_token_auth(m_token);
    std::vector<double> ms;
    for (int i = 0; i < 50; ++i) {
        const auto started = std::chrono::steady_clock::now();
        const httplib::Result r = client.Get("/api/v1/unit");
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
    }
    std::nth_element(ms.begin(), ms.begin() + 25, ms.end());
    EXPECT_LT(ms[25], 20.0) << "median of 50 small requests on one connection, in ms";
}

namespace
{
std::string gunzip(const std::string &packed)
{
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        char buffer[65536];
        z.next_out = reinterpret_cast<Bytef *>(buffer);
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    EXPECT_EQ(rc, Z_STREAM_END) << "not one whole gzip stream";
    inflateEnd(&z);
    return out;
}
} // namespace

// Large answers travel gzip-compressed when the request accepts it, the kept (streamed) ones and
// those built in one piece alike; small ones and requests without gzip get plain text.
TEST_P(ServerTest, LargeAnswersAreCompressedWhenAccepted)
{
    seed(400, 600);
    login();
    {
        const std::unique_ptr<bo::Store> units = store();
        for (int i = 0; i < 1500; ++i)
            units->execute("INSERT INTO units(kode_satuan, nama_satuan) VALUES (?, ?)",
                           {"U" + std::to_string(i), "Satuan uji nomor " + std::to_string(i)});
    }
    httplib::Client client("127.0.0.1", m_port);
    client.set_decompress(false); // the bytes as they travel
    client.set_bearer_token_auth(m_token);
    auto fetch = [&](const std::string &path, const std::string &accept) {
        httplib::Headers headers;
        if (!accept.empty()) headers.emplace("Accept-Encoding", accept);
        httplib::Result r = client.Get(path, headers);
        EXPECT_TRUE(r) << static_cast<int>(r.error());
        return r ? *r : httplib::Response();
    };
    struct Row {
        std::string path, accept;
        bool compressed;
    };
    const std::vector<Row> table = {
        {"/api/v1/item", "gzip, deflate", true}, // kept in the cache, streamed
        {"/api/v1/item", "gzip, deflate", true}, // the kept compressed form
        {"/api/v1/item", "br, GZIP;q=0.5", true},
        {"/api/v1/item", "", false},
        {"/api/v1/item", "gzip;q=0, deflate", false},
        {"/api/v1/item", "identity", false},
        {"/api/v1/unit", "gzip", true}, // built in one piece
        {"/api/v1/unit", "", false},
        {"/api/v1/users", "gzip", false}, // small
    };
    for (const Row &row : table) {
        SCOPED_TRACE(row.path + " Accept-Encoding: " + row.accept);
        const httplib::Response plain = fetch(row.path, "");
        ASSERT_EQ(plain.status, 200);
        ASSERT_FALSE(plain.has_header("Content-Encoding"));
        ASSERT_TRUE(json::accept(plain.body));
        const httplib::Response r = fetch(row.path, row.accept);
        ASSERT_EQ(r.status, 200);
        EXPECT_EQ(r.get_header_value("Content-Encoding"), row.compressed ? "gzip" : "");
        if (row.compressed) {
            EXPECT_LT(r.body.size(), plain.body.size() / 3);
            EXPECT_EQ(gunzip(r.body), plain.body);
        } else
            EXPECT_EQ(r.body, plain.body);
        EXPECT_EQ(r.get_header_value("Vary"), plain.body.size() > bo::kGzipAbove ? "Accept-Encoding" : "");
    }
    // Compressed once per change: the repeats came from the cache.
    const bo::ResponseCache &cache = m_server->database().cache();
    const std::uint64_t hits = cache.hits();
    fetch("/api/v1/item", "gzip");
    EXPECT_EQ(cache.hits(), hits + 1);
}
