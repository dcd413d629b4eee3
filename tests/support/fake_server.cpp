/*
 * Runs a cpp-httplib server on a thread of its own and answers from replies scripted in maps. One
 * handler serves all registered methods: it copies the request, lets replyFor record it and pick
 * the reply, waits if the reply asks for that, and then fills the response. The test's thread and
 * the server's threads share the scripts, the records and the waiting state under m_mutex. A reply
 * is picked when its request arrives, so it has to be scripted before the request is sent.
 */
#include "support/fake_server.h"

#include "support/gzip_data.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <httplib.h>

namespace
{
// "GET" and "/api/v1/unit" give "GET /api/v1/unit". The query string takes no part, so one script
// answers a path whatever its query.
std::string key(const std::string &method, const std::string &path)
{
    return method + " " + path;
}
} // namespace

nlohmann::ordered_json FakeServer::Request::json() const
{
    // With exceptions off, a body that is not JSON gives a discarded value instead of throwing.
    return nlohmann::ordered_json::parse(body, nullptr, false);
}

std::string FakeServer::Request::header(const std::string &name) const
{
    // The map keeps names as the client spelled them, while HTTP header names ignore case, so a
    // plain map lookup could miss. A header that was not sent gives an empty string.
    for (const auto &[headerName, value] : headers)
        if (std::equal(headerName.begin(), headerName.end(), name.begin(), name.end(),
                       [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return value;
    return {};
}

FakeServer::Reply FakeServer::Reply::json(int status, const nlohmann::ordered_json &body)
{
    Reply reply;
    reply.status = status;
    reply.body = body.dump();
    return reply;
}

FakeServer::Reply FakeServer::Reply::text(int status, std::string body, std::string contentType)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

FakeServer::FakeServer() : m_server(std::make_unique<httplib::Server>())
{
    auto handler = [this](const httplib::Request &incoming, httplib::Response &response) {
        Request request;
        request.method = incoming.method;
        request.path = incoming.path;
        const auto questionMark = incoming.target.find('?');
        if (questionMark != std::string::npos) request.query = incoming.target.substr(questionMark + 1);
        // A header sent more than once keeps just the value met last, since the map holds one
        // value for a name.
        for (const auto &[name, value] : incoming.headers)
            request.headers[name] = value;
        request.body = incoming.body;
        // replyFor takes and releases m_mutex itself, so the lock below must come after it. The
        // reply is a copy: scripting the route anew does not change a reply already waiting.
        const Reply reply = replyFor(request);
        if (reply.hang || reply.delayMs > 0) {
            std::unique_lock lock(m_mutex);
            const auto limit =
                reply.hang ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(reply.delayMs);
            // The count on entry marks which releases are new: with 2 here, releaseHanging() makes
            // it 3 and the wait ends, while a request arriving later sees 3 and waits for the next
            // release. A reply that is merely delayed ignores releases. A hanging one goes out
            // after 60 seconds at the latest.
            const int release = m_releases;
            m_stopped.wait_for(lock, limit,
                               [&] { return m_stopping || (reply.hang && m_releases != release); });
        }
        response.status = reply.status;
        if (!reply.etag.empty()) {
            response.set_header("ETag", reply.etag);
            // The tag is compared as a whole string, quotes included. Returning here also keeps a
            // 304 out of m_gzipReplies.
            if (request.header("If-None-Match") == reply.etag) {
                response.status = 304;
                return;
            }
        }
        if (!reply.gzip && !reply.cutShort) {
            response.set_content(reply.body, reply.contentType.c_str());
            return;
        }
        std::string body = reply.body;
        if (reply.gzip) {
            // The scripted size is taken before compression replaces the body. A client that does
            // not accept gzip still gets an entry, with an empty encoding and both sizes equal.
            Sent sent{.bodyBytes = body.size()};
            if (request.header("Accept-Encoding").find("gzip") != std::string::npos) {
                body = testsupport::gzipped(body);
                response.set_header("Content-Encoding", "gzip");
                sent.contentEncoding = "gzip";
            }
            sent.wireBytes = body.size();
            std::lock_guard lock(m_mutex);
            m_gzipReplies.push_back(sent);
        }
        // Streamed with its length: cpp-httplib neither compresses it (again) nor finishes it when
        // the provider gives up.
        const size_t length = body.size();
        // The full length is announced even when half is sent: of 1000 bytes, 500 go out, then the
        // provider is asked again at offset 500 and returns false, which ends the connection. A
        // complete body reaches its length first.
        const size_t sent = reply.cutShort ? length / 2 : length;
        response.set_content_provider(
            length, reply.contentType,
            [body = std::move(body), sent](size_t offset, size_t, httplib::DataSink &sink) {
                if (offset >= sent) return false;
                return sink.write(body.data() + offset, sent - offset);
            });
    };
    for (const auto *method : {"GET", "POST", "PUT", "DELETE", "PATCH"}) {
        const std::string name(method);
        if (name == "GET")
            m_server->Get(".*", handler);
        else if (name == "POST")
            m_server->Post(".*", handler);
        else if (name == "PUT")
            m_server->Put(".*", handler);
        else if (name == "DELETE")
            m_server->Delete(".*", handler);
        else
            m_server->Patch(".*", handler);
    }
    // One request per connection: stopping then never waits for an idle keep-alive connection.
    m_server->set_keep_alive_max_count(1);
    // Binding before the thread starts means the port is known as soon as the constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // cpp-httplib's stop() does nothing on a server that is not running yet, so a destructor
    // called too early would wait in join() for ever.
    while (!m_server->is_running())
        std::this_thread::yield();
}

FakeServer::~FakeServer()
{
    {
        // Changed under the lock so that a handler between testing its condition and going to
        // sleep cannot miss the notification. Waiting handlers have to be woken as well as the
        // server stopped, because the listening thread ends only after its handlers have returned.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stopped.notify_all();
    m_server->stop();
    m_thread.join();
}

std::string FakeServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void FakeServer::on(const std::string &method, const std::string &path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_replies[key(method, path)] = std::move(reply);
}

void FakeServer::enqueue(const std::string &method, const std::string &path, Reply reply)
{
    std::lock_guard lock(m_mutex);
    m_queued[key(method, path)].push_back(std::move(reply));
}

FakeServer::Reply FakeServer::replyFor(const Request &request)
{
    std::lock_guard lock(m_mutex);
    // Requests are recorded before a reply is looked up, so those answered with 404 or left
    // hanging are listed too.
    m_requests.push_back(request);
    const std::string routeKey = key(request.method, request.path);
    // The most specific script wins: queued replies, then `on`, then `onEvery`, then 404. With a
    // 500 queued and a 200 set by `on`, three requests get 500, 200, 200.
    if (auto queued = m_queued.find(routeKey); queued != m_queued.end() && !queued->second.empty()) {
        Reply reply = queued->second.front();
        queued->second.pop_front();
        return reply;
    }
    if (auto scripted = m_replies.find(routeKey); scripted != m_replies.end()) return scripted->second;
    if (auto forMethod = m_methodReplies.find(request.method); forMethod != m_methodReplies.end())
        return forMethod->second;
    return Reply::json(404, {{"message", "not scripted"}});
}

void FakeServer::onEvery(const std::string &method, Reply reply)
{
    std::lock_guard lock(m_mutex);
    // Keyed by the method alone, unlike the other two maps.
    m_methodReplies[method] = std::move(reply);
}

void FakeServer::releaseHanging()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_releases;
    }
    m_stopped.notify_all();
}

std::vector<FakeServer::Request> FakeServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<FakeServer::Request> FakeServer::requestsTo(const std::string &method,
                                                        const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Request> matching;
    for (const Request &request : m_requests)
        if (request.method == method && request.path == path) matching.push_back(request);
    return matching;
}

std::vector<FakeServer::Sent> FakeServer::gzipReplies() const
{
    std::lock_guard lock(m_mutex);
    return m_gzipReplies;
}

size_t FakeServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void FakeServer::clearRequests()
{
    // Scripts, queued replies and the gzip records stay as they are.
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}
