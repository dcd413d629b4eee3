#pragma once
// The reference back-office server: the HTTP routes of the client's Parts on a SQLite store.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib
{
class Server;
}

namespace bo
{

struct ServerConfig {
    std::filesystem::path dataDir;           // holds backoffice.sqlite3 (and demo-logins.txt)
    std::int64_t accessTtlSeconds = 15 * 60; // access tokens
    std::int64_t refreshTtlSeconds = 7 * 24 * 3600;
    std::int64_t idempotencyKeepSeconds = 24 * 3600; // answers kept for repeats under one Idempotency-Key
    std::size_t maxBodyBytes = 4 * 1024 * 1024;      // larger request bodies are refused (413)
    int passwordRounds = 600000;                     // PBKDF2-SHA-256 rounds for new password hashes
    // Seconds since the epoch; tests replace it to let tokens expire.
    std::function<std::int64_t()> clock;
    bool logRequests = false; // one line per request on standard error: method, path, status, ms
};

class Database;

class BackofficeServer
{
public:
    explicit BackofficeServer(ServerConfig config);
    ~BackofficeServer();
    BackofficeServer(const BackofficeServer &) = delete;
    BackofficeServer &operator=(const BackofficeServer &) = delete;

    // Binds host:port (port 0: any free port) and answers the bound port, or -1.
    int bind(const std::string &host, int port);
    // Serves until stop(); call after bind.
    bool serve();
    void stop();

    Database &database();
    const ServerConfig &config() const { return m_config; }

private:
    void routes();

    ServerConfig m_config;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<httplib::Server> m_http;
};

} // namespace bo
