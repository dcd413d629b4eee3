#pragma once
// The HTTP server with every connection's cost bounded. One thread waits for the heads of all
// connections (new or kept alive) and reads them without blocking; only a request whose head has
// fully arrived takes a worker. So clients that send slowly, or hold connections open, cannot
// occupy the workers; a head must arrive within a short time and stay small, a body must arrive
// within that time too and stay under the limit in every transfer coding.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bo
{

struct HttpLimits {
    std::size_t maxHeadBytes = 16 * 1024; // request line and headers together
    std::size_t maxHeadLines = 100;
    std::size_t maxBodyBytes = 4 * 1024 * 1024;    // as sent, whatever the transfer coding
    std::chrono::milliseconds requestTime{10'000}; // from a head's first byte to its body's last
    std::chrono::milliseconds idleTime{5'000};     // a kept-alive connection waits this long
    std::size_t maxConnectionsPerAddress = 64;     // beyond it a new one is answered 503 and closed
    std::size_t workers = 32;                      // requests handled at the same time
    std::size_t maxRequestsPerConnection = 1000;
};

// The message of an answer that no handler gave ("Alamat tidak ditemukan" for 404).
std::string httpStatusMessage(int status);

class BoundedHttpServer : public httplib::Server
{
public:
    explicit BoundedHttpServer(HttpLimits limits);
    ~BoundedHttpServer() override;

    // Binds host:port (port 0: any free port) and answers the bound port, or -1.
    int bindTo(const std::string &host, int port);
    // Answers one request given as the bytes a connection carries, with the bytes of its answer:
    // the same reading and handlers without a socket (for fuzzing). The request is handled on the
    // calling thread.
    std::string answerBytes(const std::string &request);
    // Closes the connections and waits for the requests being handled; call once listening ended.
    void closeConnections();

    // On the thread handling a request: the status it must be refused with, as its reading found
    // (413 body too large, 415 compressed body, 408 too slow), or 0.
    static int refusedStatus();

    // Connections open now, waiting or being served.
    std::size_t connectionCount() const;

    struct Connection;
    class RequestStream;

private:
    bool process_and_close_socket(socket_t sock) override;

    void waitForHeads();
    void serve(std::shared_ptr<Connection> connection);
    void wait(std::shared_ptr<Connection> connection);
    void wake();

    const HttpLimits m_limits;
    mutable std::mutex m_mutex;
    std::map<std::string, std::size_t> m_perAddress;
    std::size_t m_connections = 0;
    std::vector<std::shared_ptr<Connection>> m_arrived; // handed to the waiting thread
    bool m_closing = false;
    int m_wakeFd = -1;
    httplib::ThreadPool m_workers;
    std::thread m_waiter;

    friend struct Connection;
};

} // namespace bo
