#pragma once
// The reference back-office server: the HTTP routes of the client's Parts on a SQLite store.

#include "server_config.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace bo
{

class BoundedHttpServer;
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
    // Serves until stop(); call after bind. A stop() from another thread that comes before
    // serve() or while it starts is not lost: serve() then returns at once or soon after.
    bool serve();
    void stop();

    Database &database();
    // The bytes of the answer to one request given as its bytes, handled on the calling thread.
    std::string answer(const std::string &request);
    // Client connections open now, waiting for a request or being answered.
    std::size_t openConnections() const;
    const ServerConfig &config() const { return m_config; }

private:
    void routes();

    ServerConfig m_config;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<BoundedHttpServer> m_http;
    std::atomic<bool> m_serving{false};
    std::atomic<bool> m_stopAsked{false};
};

} // namespace bo
