// Clients that attack the server, or misbehave: each attack ends in a bounded outcome (an answer
// with its status and message, a closed connection, no row changed) while others are served.
#include "parallel.h"
#include "passwords.h"
#include "raw_connection.h"
#include "server_fixture.h"
#include "server_process.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace
{

class HostileTest : public ServerTest
{
protected:
    StoreKind storeKind() const override { return StoreKind::Sqlite; }
    void configure(bo::ServerConfig &config) const override
    {
        config.requestTime = m_requestTime;
        // A clock that moves only when the test moves it: waits counted in seconds stay exact.
        config.clock = [this] { return m_clockStart + m_clockOffset.load(); };
    }

    std::int64_t units()
    {
        bo::Row row;
        store()->queryOne("SELECT COUNT(*) FROM units", {}, row);
        return row.i(0);
    }
    // Waits (bounded) until the server holds `n` connections.
    void awaitConnections(std::size_t n)
    {
        for (int tries = 0; tries < 5000 && m_server->openConnections() < n; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(m_server->openConnections(), n);
    }
    void restartWithRequestTime(std::chrono::milliseconds time)
    {
        stopServer();
        m_requestTime = time;
        start();
    }
    std::uint64_t hashes() { return m_server->database().sessions().logins().hashesDone(); }

    std::chrono::milliseconds m_requestTime{10'000};
    const std::int64_t m_clockStart = std::time(nullptr);
};

std::string head(const std::string &method, const std::string &path, const std::string &extra = {})
{
    return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

// Sends up to 4,000,000 header lines (160 MB), as long as the server takes them.
void floodWithHeaderLines(RawConnection &flood)
{
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "X-Flood: 0123456789012345678901234567890\r\n";
    for (int block = 0; block < 4000 && flood.send(lines); ++block) {
    }
}

std::string statusLine(const std::string &answer)
{
    return answer.substr(0, answer.find("\r\n"));
}

// Fifty connections that send their heads a byte at a time hold no worker: a normal client logs in
// and lists the units while all of them stay open.
TEST_F(HostileTest, SlowHeadsDoNotKeepOthersWaiting)
{
    seed();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<RawConnection>(m_port));
        ASSERT_TRUE(slow.back()->send("GET /api/v1/unit HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: a"));
    }
    awaitConnections(50);
    const auto started = std::chrono::steady_clock::now();
    login();
    const Reply list = get("/api/v1/unit");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(list.status, 200) << list.body;
    RecordProperty("login_and_list_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    for (const auto &c : slow)
        EXPECT_TRUE(c->open()) << "the slow connections must still be open while the client is served";
}

// A head or a body that stops coming is cut off after the request time, with a 408.
TEST_F(HostileTest, RequestsThatStopComingAreCutOff)
{
    seed();
    restartWithRequestTime(std::chrono::milliseconds(300));
    login();
    struct Row {
        const char *name;
        std::string sent;
    };
    const std::vector<Row> rows = {
        {"a head without its end", "GET /api/v1/unit HTTP/1.1\r\nHost: 127.0.0.1\r\n"},
        {"a body short of its length", head("POST", "/api/v1/unit",
                                            "Content-Type: application/json\r\nAuthorization: Bearer " +
                                                m_token + "\r\nContent-Length: 100\r\n") +
                                           "{\"kode_satuan\":"},
    };
    const std::int64_t before = units();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RawConnection c(m_port);
        ASSERT_TRUE(c.send(row.sent));
        const std::string answer = c.answer();
        EXPECT_EQ(statusLine(answer).substr(0, 12), "HTTP/1.1 408") << answer;
        EXPECT_NE(answer.find("Permintaan tidak selesai terkirim pada waktunya"), std::string::npos)
            << answer;
        EXPECT_FALSE(c.open());
    }
    EXPECT_EQ(units(), before);
}

// A client that ends its sending side right after a whole request still gets the answer.
TEST_F(HostileTest, AClientThatStopsSendingAfterItsRequestIsAnswered)
{
    seed();
    login();
    RawConnection c(m_port);
    ASSERT_TRUE(c.send(head("GET", "/api/v1/unit", "Authorization: Bearer " + m_token + "\r\n")));
    c.finishSending();
    const std::string answer = c.answer();
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_NE(answer.find("\"kode_satuan\""), std::string::npos) << answer;
}

// Heads with many or long lines are refused after a bounded read: the connection ends long before
// an attacker's 160 MB of header lines are sent.
TEST_F(HostileTest, LargeHeadsAreRefused)
{
    seed();
    std::string manyLines;
    for (int i = 0; i < 200; ++i)
        manyLines += "X-Line-" + std::to_string(i) + ": a\r\n";
    struct Row {
        const char *name;
        std::string sent;
    };
    const std::vector<Row> rows = {
        {"200 header lines", head("GET", "/api/v1/unit", manyLines)},
        {"one header of 20 KiB",
         head("GET", "/api/v1/unit", "X-Long: " + std::string(20 * 1024, 'a') + "\r\n")},
        {"a request line of 20 KiB", head("GET", "/api/v1/unit?q=" + std::string(20 * 1024, 'a'))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RawConnection c(m_port);
        c.send(row.sent);
        const std::string answer = c.answer();
        EXPECT_EQ(statusLine(answer).substr(0, 12), "HTTP/1.1 431") << statusLine(answer);
        EXPECT_NE(answer.find("Kepala permintaan terlalu besar"), std::string::npos);
    }

    RawConnection flood(m_port);
    ASSERT_TRUE(flood.send("GET /api/v1/unit HTTP/1.1\r\n"));
    floodWithHeaderLines(flood);
    // The server reads a head's first 16 KiB and closes; what the kernel buffers took on the way
    // is all the attacker got rid of.
    EXPECT_LT(flood.sent(), 32u << 20);
    login();
    EXPECT_EQ(get("/api/v1/unit").status, 200);
}

// A body is limited as it arrives, in whatever coding it comes: a chunked one is cut off at the
// limit, one declared too large is answered 413 unread, a compressed one is refused.
TEST_F(HostileTest, BodiesAreLimitedAsTheyArrive)
{
    seed();
    login();
    const std::string auth = "Authorization: Bearer " + m_token + "\r\nContent-Type: application/json\r\n";
    const std::int64_t before = units();

    RawConnection chunked(m_port);
    ASSERT_TRUE(chunked.send(head("POST", "/api/v1/unit", auth + "Transfer-Encoding: chunked\r\n")));
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    for (int i = 0; i < 4096 && chunked.send(chunk); ++i) { // 256 MiB
    }
    EXPECT_LT(chunked.sent(), 64u << 20) << "the server read on past the limit";
    // The answer may be lost to the reset of a connection closed while the client still sends.
    const std::string answer = chunked.answer();
    if (!answer.empty()) {
        EXPECT_EQ(statusLine(answer).substr(0, 12), "HTTP/1.1 413") << statusLine(answer);
    }

    const Reply declared = call("POST", "/api/v1/unit", std::string(5 * 1024 * 1024, ' '));
    EXPECT_EQ(declared.status, 413);
    EXPECT_EQ(declared.message(), "Isi permintaan terlalu besar");

    const Reply compressed = call("POST", "/api/v1/unit", std::string("\x1f\x8b\x08\x00", 4), "use-default",
                                  {{"Content-Encoding", "gzip"}});
    EXPECT_EQ(compressed.status, 415);
    EXPECT_EQ(compressed.message(), "Isi permintaan yang dikompres tidak diterima");
    EXPECT_EQ(units(), before);
}

// JSON nesting is checked before a document is built: eight bodies of 4 MiB of "[" at once are
// each refused with a 400 naming the depth; 32 levels are still read.
TEST_F(HostileTest, DeepJsonIsRefusedBeforeItIsParsed)
{
    seed();
    login();
    const std::int64_t before = units();
    const std::string deep(4 * 1024 * 1024 - 1, '[');
    std::vector<Reply> replies(8);
    inParallel(8, [&](int i) { replies[i] = call("POST", "/api/v1/unit", deep); });
    for (const Reply &r : replies) {
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.message(), "Data JSON bertingkat terlalu dalam (lebih dari 32 tingkat)");
    }
    auto nested = [](int depth) {
        return "{\"kode_satuan\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    EXPECT_EQ(call("POST", "/api/v1/unit", nested(33)).message(),
              "Data JSON bertingkat terlalu dalam (lebih dari 32 tingkat)");
    const Reply withinDepth = call("POST", "/api/v1/unit", nested(32));
    EXPECT_EQ(withinDepth.status, 400);
    EXPECT_EQ(withinDepth.message(), "Kolom 'kode_satuan' harus berupa teks");

    std::string manyValues = "[0";
    for (int i = 0; i < 200'000; ++i)
        manyValues += ",0";
    EXPECT_EQ(call("POST", "/api/v1/unit", manyValues + "]").message(),
              "Data JSON berisi terlalu banyak nilai (lebih dari 200.000)");
    EXPECT_EQ(units(), before);
}

// Password checks run one at a time on their own thread: eight logins at once queue there, and a
// logged-in request is answered while they do.
TEST_F(HostileTest, LoginsDoNotStarveOtherRequests)
{
    seed();
    login();
    // A third of the shipped cost: the eight checks take a while.
    store()->execute("UPDATE users SET password_hash = ? WHERE user_id = 'kasir1'",
                     {bo::hashPassword(m_demo.logins.at("kasir1"), 200'000)});
    const std::uint64_t hashesBefore = hashes();
    std::vector<Reply> logins(8);
    std::uint64_t hashedWhenAnswered = 0;
    Reply units;
    inParallel(9, [&](int i) {
        if (i < 8) {
            logins[i] =
                call("POST", "/api/auth/login",
                     json{{"user_id", "kasir1"}, {"password", m_demo.logins.at("kasir1")}}.dump(), "");
            return;
        }
        for (int tries = 0; tries < 5000 && hashes() == hashesBefore; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        units = get("/api/v1/unit");
        hashedWhenAnswered = hashes() - hashesBefore;
    });
    for (const Reply &r : logins)
        EXPECT_EQ(r.status, 201) << r.body;
    EXPECT_EQ(units.status, 200);
    EXPECT_LT(hashedWhenAnswered, 8u) << "the request waited for the logins";
    EXPECT_EQ(m_server->database().sessions().logins().mostAtOnce(), 1);
}

// A locked or unknown account costs one password check, like a wrong password, and gets the same
// answer: nothing tells them apart.
TEST_F(HostileTest, LockedAndUnknownAccountsLookLikeAWrongPassword)
{
    seed();
    struct Row {
        const char *user;
        std::string password;
    };
    const std::vector<Row> rows = {
        {"admin", "salah"}, {"kasir2", "salah"}, {"kasir2", ""}, {"tidakada", "salah"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.user);
        const std::uint64_t before = hashes();
        const Reply r = call("POST", "/api/auth/login",
                             json{{"user_id", row.user}, {"password", row.password}}.dump(), "");
        EXPECT_EQ(r.status, 401);
        EXPECT_EQ(r.message(), "Password Salah");
        EXPECT_EQ(hashes(), before + 1);
    }
}

// After ten wrong passwords for one user, or from one address, within 15 minutes, each further
// attempt must wait, longer each time; nothing is hashed while it waits, and the rightful user
// gets in once the (short) wait has passed.
TEST_F(HostileTest, GuessingPasswordsGetsSlower)
{
    seed();
    auto attempt = [&](const std::string &user, const std::string &password) {
        return call("POST", "/api/auth/login", json{{"user_id", user}, {"password", password}}.dump(), "");
    };
    for (int i = 0; i < bo::LoginGate::kFreeFailures; ++i)
        ASSERT_EQ(attempt("admin", "salah" + std::to_string(i)).status, 401);
    EXPECT_EQ(attempt("admin", "salah").status, 401) << "the eleventh wrong password is still checked";
    const std::uint64_t hashed = hashes();
    const Reply waiting = attempt("admin", m_demo.logins.at("admin"));
    EXPECT_EQ(waiting.status, 429);
    EXPECT_EQ(waiting.message(), "Terlalu banyak percobaan login yang salah, coba lagi dalam 1 detik");
    EXPECT_EQ(hashes(), hashed);

    m_clockOffset += 1;
    EXPECT_EQ(attempt("admin", "salah").status, 401);
    EXPECT_EQ(attempt("admin", "salah").message(),
              "Terlalu banyak percobaan login yang salah, coba lagi dalam 2 detik");
    m_clockOffset += bo::LoginGate::kMaxWaitSeconds;
    EXPECT_EQ(attempt("admin", m_demo.logins.at("admin")).status, 201);

    // The address: names tried one after another from here wait as well, whatever the name.
    m_clockOffset += bo::LoginGate::kWindowSeconds + 1;
    for (int i = 0; i <= bo::LoginGate::kFreeFailures; ++i)
        ASSERT_EQ(attempt("nama" + std::to_string(i), "salah").status, 401);
    EXPECT_EQ(attempt("kasir1", m_demo.logins.at("kasir1")).status, 429);
    m_clockOffset += 1;
    EXPECT_EQ(attempt("kasir1", m_demo.logins.at("kasir1")).status, 201);
}

// A database that takes no write (a full disk, a read-only file) answers 503 saying which; the
// server stays up and the data intact, and writes go through again once the cause is gone.
TEST_F(HostileTest, AFullOrReadOnlyDatabaseIsSaidPlainly)
{
    seed();
    bo::Row pages;
    store()->queryOne("PRAGMA page_count", {}, pages);
    struct Row {
        const char *name;
        std::string cause; // on the server's writer connection, until it restarts
        std::string message;
    };
    const std::vector<Row> rows = {
        {"full", "PRAGMA max_page_count = " + std::to_string(pages.i(0)),
         "Penyimpanan server penuh, data tidak disimpan. Kosongkan ruang disk server, lalu coba lagi"},
        {"read-only", "PRAGMA query_only = 1",
         "Database server hanya bisa dibaca, data tidak disimpan. Periksa izin tulis database server, lalu "
         "coba lagi"},
    };
    int n = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        login();
        const std::int64_t before = units();
        store()->execute(row.cause);
        int booked = 0;
        Reply r;
        for (int tries = 0; tries < 200; ++tries, ++booked) {
            r = post("/api/v1/unit", json{{"kode_satuan", "Z" + std::to_string(n++)},
                                          {"nama_satuan", std::string(1000, 'N')}});
            if (r.status != 201) break;
        }
        EXPECT_EQ(r.status, 503) << r.body;
        EXPECT_EQ(r.message(), row.message);
        EXPECT_EQ(get("/api/v1/unit").status, 200) << "reads go on";
        stopServer();
        start();
        EXPECT_EQ(units(), before + booked);
        bo::Row check;
        store()->queryOne("PRAGMA integrity_check", {}, check);
        EXPECT_EQ(check.s(0), "ok");
        login();
        EXPECT_EQ(post("/api/v1/unit", json{{"kode_satuan", "Z" + std::to_string(n++)}, {"nama_satuan", "N"}})
                      .status,
                  201);
    }
}

// The server program's peak memory stays under a ceiling through the attacks that once took
// hundreds of MiB to GiB (a 256 MiB chunked body, 160 MB of header lines, eight 4 MiB bodies of
// "[" at once). The ceiling leaves room for the sanitizers' own keeping.
TEST_F(HostileTest, AttacksLeaveTheProgramsMemoryBounded)
{
    constexpr long kCeilingMiB = 400;
    const std::filesystem::path folder = m_dir / "process";
    // Under AddressSanitizer freed memory waits in a quarantine of 256 MiB before reuse: the
    // program gets a small one, so that its peak shows what it keeps itself. (Options are read
    // when a program starts: this one's stay as they are.)
    const char *asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan ? asan : "";
    setenv("ASAN_OPTIONS", (asanBefore + ":quarantine_size_mb=16").c_str(), 1);
    ServerProcess server(folder.string(), folder);
    setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    const std::string login =
        "POST /api/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
    {
        RawConnection chunked(server.port);
        chunked.send(login + "Transfer-Encoding: chunked\r\n\r\n");
        const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
        for (int i = 0; i < 4096 && chunked.send(chunk); ++i) {
        }
    }
    {
        RawConnection flood(server.port);
        flood.send(login);
        floodWithHeaderLines(flood);
    }
    const std::string deep(4 * 1024 * 1024, '[');
    std::vector<std::string> answers(8);
    inParallel(8, [&](int i) {
        RawConnection c(server.port);
        c.send(login + "Content-Length: " + std::to_string(deep.size()) + "\r\n\r\n" + deep);
        answers[i] = c.answer("}");
    });
    for (const std::string &answer : answers)
        EXPECT_EQ(statusLine(answer), "HTTP/1.1 400 Bad Request");
    const long peak = server.peakMemoryMiB();
    RecordProperty("peak_MiB", static_cast<int>(peak));
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, kCeilingMiB);
}

} // namespace
