#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib
{
class Server;
}

// A scripted stand-in for the back-office server on 127.0.0.1 (random port). It records every
// request and answers what the test scripted for its method and path; unscripted requests get
// 404 {"message":"not scripted"}.
class FakeServer
{
public:
    struct Request {
        std::string method;
        std::string path;  // e.g. "/api/v1/unit"
        std::string query; // raw query string, as sent
        std::map<std::string, std::string> headers;
        std::string body;
        nlohmann::ordered_json json() const; // the body parsed, keys in sent order
        std::string header(const std::string &name) const;
    };
    // What went out for a gzip reply: the body's size on the wire and as scripted.
    struct Sent {
        size_t wireBytes = 0;
        size_t bodyBytes = 0;
        std::string contentEncoding;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;   // answer only after this long
        bool hang = false; // answer only on releaseHanging() (or never, until the server stops)
        // Sent gzip-compressed when the request accepts gzip (as is otherwise).
        bool gzip = false;
        // The answer breaks off: its head and the first half of its body go out, then the
        // connection closes.
        bool cutShort = false;
        // Sent as the ETag; a request whose If-None-Match is this tag gets a bodyless 304.
        std::string etag;

        static Reply json(int status, const nlohmann::ordered_json &body);
        static Reply text(int status, std::string body, std::string contentType = "text/plain");
    };

    FakeServer();
    ~FakeServer();
    FakeServer(const FakeServer &) = delete;
    FakeServer &operator=(const FakeServer &) = delete;

    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:PORT/"

    // Every request to method + path gets this reply (replacing an earlier script for it).
    void on(const std::string &method, const std::string &path, Reply reply);
    // Every request with this method that no other script answers gets this reply (instead of 404).
    void onEvery(const std::string &method, Reply reply);
    // Replies used once each, in order, before falling back to `on`.
    void enqueue(const std::string &method, const std::string &path, Reply reply);

    // Every request hanging now gets its scripted status and body.
    void releaseHanging();

    std::vector<Request> requests() const;
    std::vector<Request> requestsTo(const std::string &method, const std::string &path) const;
    size_t requestCount() const;
    // One entry per gzip reply sent, in order.
    std::vector<Sent> gzipReplies() const;
    void clearRequests();

private:
    Reply replyFor(const Request &request);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    int m_releases = 0;
    std::vector<Request> m_requests;
    std::vector<Sent> m_gzipReplies;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, Reply> m_methodReplies;
    std::map<std::string, std::deque<Reply>> m_queued;
};
