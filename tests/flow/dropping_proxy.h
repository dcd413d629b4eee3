#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A proxy on 127.0.0.1 (random port) in front of a server on 127.0.0.1: it passes each request on,
// one per connection, reads the server's whole answer and passes it back, except for the first
// `drops` requests whose request line starts with `dropped`: their answer is read (the server has
// finished with them) and then the client's connection is closed without a byte.
class DroppingProxy
{
public:
    DroppingProxy(int serverPort, std::string dropped, int drops);
    ~DroppingProxy();
    DroppingProxy(const DroppingProxy &) = delete;
    DroppingProxy &operator=(const DroppingProxy &) = delete;

    std::string baseUrl() const; // "http://127.0.0.1:PORT/"

    struct Passed {
        std::string head; // request line and header lines
        bool answerDropped = false;
    };
    std::vector<Passed> requests() const;
    // The value of a header in a request head; "" when absent.
    static std::string header(const std::string &head, const std::string &name);

private:
    void serve();
    void pass(int client);

    int m_serverPort;
    std::string m_dropped;
    int m_drops;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Passed> m_requests;
};
