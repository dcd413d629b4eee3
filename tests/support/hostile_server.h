#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A server on 127.0.0.1 (random port) that answers every request with raw bytes written as they
// are, so a test can send what no well-behaved HTTP server sends: a body cut short, a redirect, a
// connection reset right after the request, or nothing at all.
class HostileServer
{
public:
    enum class Ending {
        close,   // write the reply, then close the connection in order
        reset,   // write the reply (often nothing), then reset the connection
        silence, // write the reply, then keep the connection open without a further byte
    };
    struct Script {
        std::string reply;
        Ending ending = Ending::close;
    };

    // "HTTP/1.1 <status>" with the headers given, a Content-Length for `body` and the body.
    static std::string response(const std::string &statusLine, const std::string &body,
                                const std::string &headers = "Content-Type: application/json\r\n");

    HostileServer(); // answers nothing and closes, until setScript()
    explicit HostileServer(Script script);
    ~HostileServer();
    HostileServer(const HostileServer &) = delete;
    HostileServer &operator=(const HostileServer &) = delete;

    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:PORT/"
    void setScript(Script script);

    // Every request received so far, as its request line ("POST /api/v1/unit HTTP/1.1").
    std::vector<std::string> requestLines() const;

private:
    void serve();
    void answer(int connection);
    Script script() const;

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    Script m_script;
    std::vector<std::string> m_requestLines;
    std::vector<int> m_silentConnections;
};
