/*
 * Each accepted socket goes round a cycle: the listening thread counts it and puts it in
 * m_arrived, the waiter thread gathers its head in the Connection's buffer, a worker runs the
 * library's request processing over a RequestStream, and wait() hands it back for the next
 * request. The shared_ptr passed along owns the socket, so dropping the last one closes it and
 * gives back its counts. m_mutex guards m_arrived, the counts and m_closing, and the eventfd tells
 * the waiter that m_arrived or m_closing changed. Shutdown ends the waiter before the workers,
 * since the waiter feeds them.
 */
#include "bounded_http.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bo
{

namespace
{

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kWriteTime{5}; // an answer's next bytes must leave within this
constexpr int kListenBacklog = 128;

// The listening thread hands each accepted connection over at once: no thread waits on it.
class HandOver : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    // Nothing is queued here, so there is nothing to wait for; closeConnections ends the real
    // workers.
    void shutdown() override {}
};

// The numeric flags keep getnameinfo from looking names up, which could hold up the listening
// thread. On failure the answer is empty and port keeps its value.
std::string numericHost(const sockaddr_storage &addr, socklen_t size, int &port)
{
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&addr), size, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    std::from_chars(service, service + std::strlen(service), port);
    return host;
}

std::string peerOf(int fd, int &port)
{
    sockaddr_storage addr{};
    socklen_t size = sizeof addr;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&addr), &size) != 0) return {};
    return numericHost(addr, size, port);
}

// A short answer sent on the way out, without waiting: the connection is closed after it.
void refuse(int fd, int status, const char *reason)
{
    const std::string body = "{\"message\":\"" + httpStatusMessage(status) + "\"}";
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + ' ' + reason +
                               "\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    // MSG_NOSIGNAL keeps a peer that has gone from raising SIGPIPE. The result is ignored because
    // the connection ends either way.
    [[maybe_unused]] const ssize_t sent = send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    shutdown(fd, SHUT_WR);
}

// Whether `events` came on `fd` before `deadline`.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        // Rounding up matters: 0.4 ms left becomes 1 ms, where rounding down would give 0 and
        // report a timeout too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        // The cap keeps the value within int; a longer wait just goes round the loop again.
        const int n = poll(&p, 1, static_cast<int>(std::min<long long>(left, 60'000)));
        // An error or hang-up on the socket also counts as come; the recv or send that follows
        // finds out which.
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
}

// Set by serve() while a request is processed on this worker, so that refusedStatus() can find the
// stream without being passed it.
thread_local BoundedHttpServer::RequestStream *t_stream = nullptr;

} // namespace

// refuse() puts these texts into JSON without escaping, so they must hold no quotes, backslashes
// or control characters.
std::string httpStatusMessage(int status)
{
    switch (status) {
    case 400:
        return "Permintaan tidak valid";
    case 404:
        return "Alamat tidak ditemukan";
    case 408:
        return "Permintaan tidak selesai terkirim pada waktunya";
    case 413:
        return "Isi permintaan terlalu besar";
    case 415:
        return "Isi permintaan yang dikompres tidak diterima";
    case 431:
        return "Kepala permintaan terlalu besar";
    case 503:
        return "Terlalu banyak koneksi dari alamat ini";
    default:
        return "Terjadi kesalahan";
    }
}

// One open socket and the bytes read ahead from it. The waiter and a worker use it in turn,
// handing it over through a queue, so its own fields need no lock.
struct BoundedHttpServer::Connection {
    Connection(BoundedHttpServer &server, int fd, std::string address, int port)
        : server(server), fd(fd), address(std::move(address)), port(port)
    {
    }
    // Takes m_mutex, so the last pointer to a Connection must never be dropped while that mutex is
    // held: it would deadlock.
    ~Connection()
    {
        close(fd);
        const std::lock_guard lock(server.m_mutex);
        // Erasing at zero keeps the map as small as the set of addresses now connected.
        if (--server.m_perAddress[address] == 0) server.m_perAddress.erase(address);
        --server.m_connections;
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The view points into buffer, so it is good only until the next receive or consume.
    std::string_view pending() const { return std::string_view(buffer).substr(used); }
    // n must not exceed what is pending. With 300 bytes buffered, consume(100) only moves used to
    // 100; consume(200) then empties the buffer.
    void consume(std::size_t n)
    {
        used += n;
        if (used == buffer.size()) {
            buffer.clear();
            used = 0;
        }
    }
    // Until EOF, an error, nothing more to read now, or more than `limit` bytes pending.
    enum class Read { More, Later, Ended };
    // Needs a non-blocking socket, or it would hang instead of answering Later. A limit of 0 with
    // nothing pending reads a single chunk. The limit can be passed by up to one chunk, and bytes
    // that came before an Ended stay pending.
    Read receive(std::size_t limit)
    {
        char chunk[16 * 1024];
        while (pending().size() <= limit) {
            const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
            if (n > 0) {
                buffer.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Later;
            return Read::Ended;
        }
        return Read::More;
    }

    BoundedHttpServer &server;
    const int fd;
    const std::string address;
    const int port;
    std::string buffer; // read and not yet taken from `used` on
    std::size_t used = 0;
    bool started = false; // a request's first byte has come
    // Runs on idleTime until the first byte of a request, then on requestTime for its head and
    // body together.
    Clock::time_point deadline;
    std::size_t served = 0;
};

// The library's view of one request: it takes the bytes the waiter read ahead first, then the
// socket. Made anew for each request, so the body count and refusal start from zero.
class BoundedHttpServer::RequestStream : public httplib::Stream
{
public:
    RequestStream(Connection &connection, const HttpLimits &limits)
        : m_connection(connection), m_limits(limits)
    {
    }

    bool is_readable() const override
    {
        return !m_connection.pending().empty() || waitFor(m_connection.fd, POLLIN, m_connection.deadline);
    }
    // Unlike reading, which shares the request's one deadline, each wait to write gets a fresh
    // kWriteTime, so a long answer may go on as long as bytes keep leaving.
    bool is_writable() const override { return waitFor(m_connection.fd, POLLOUT, Clock::now() + kWriteTime); }

    ssize_t read(char *ptr, size_t size) override
    {
        // Once broken off, reading stays broken: the rest of the body must not be taken for
        // anything else.
        if (m_broken) return -1;
        while (m_connection.pending().empty()) {
            if (m_connection.receive(0) == Connection::Read::Ended) return 0;
            // A body already known to be too large reports 413 even when time runs out, as that is
            // the real reason.
            if (m_connection.pending().empty() && !waitFor(m_connection.fd, POLLIN, m_connection.deadline))
                return breakOff(m_skipping ? 413 : 408);
        }
        const std::size_t n = std::min(size, m_connection.pending().size());
        if (m_inBody && !m_skipping) {
            m_bodyBytes += n;
            // Catches bodies that declared no length, such as chunked ones. With the default limit
            // 4194304 bytes pass and one more breaks off.
            if (m_bodyBytes > m_limits.maxBodyBytes) return breakOff(413);
        }
        std::memcpy(ptr, m_connection.pending().data(), n);
        m_connection.consume(n);
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        std::size_t sent = 0;
        while (sent < size) {
            const ssize_t n = send(m_connection.fd, ptr + sent, size - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                waitFor(m_connection.fd, POLLOUT, Clock::now() + kWriteTime))
                continue;
            // Part of the answer may have gone out, so broken() must keep this connection from
            // being used again.
            m_failed = true;
            return -1;
        }
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        ip = m_connection.address;
        port = m_connection.port;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage addr{};
        socklen_t size = sizeof addr;
        if (getsockname(m_connection.fd, reinterpret_cast<sockaddr *>(&addr), &size) == 0)
            ip = numericHost(addr, size, port);
    }
    socket_t socket() const override { return m_connection.fd; }

    // The head has been read: from here on bytes count against the body limit. A body declared
    // too large is read and dropped (the library answers 413), within the request's time. A
    // compressed body could grow without bound when inflated: it is taken as it came, and refused.
    void startBody(httplib::Request &req)
    {
        m_inBody = true;
        const std::string encoding = req.get_header_value("Content-Encoding");
        if (!encoding.empty() && encoding != "identity") {
            req.headers.erase("Content-Encoding");
            // Reading goes on, so the connection can still be kept alive; a later breakOff
            // replaces this status.
            m_refused = 415;
        }
        const std::string length = req.get_header_value("Content-Length");
        std::uint64_t declared = 0;
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
        // The whole value must be a number: 5000000 is over the default 4194304 and is skipped,
        // while a missing, malformed or overflowing length leaves the counting in read() to
        // enforce the limit.
        m_skipping =
            error == std::errc() && end == length.data() + length.size() && declared > m_limits.maxBodyBytes;
    }

    int refused() const { return m_refused; }
    // Whether the connection cannot carry another request.
    bool broken() const { return m_broken || m_failed; }

private:
    ssize_t breakOff(int status)
    {
        m_refused = status;
        m_broken = true;
        return -1;
    }

    Connection &m_connection;
    const HttpLimits &m_limits;
    bool m_inBody = false;
    std::size_t m_bodyBytes = 0;
    bool m_skipping = false;
    int m_refused = 0;
    bool m_broken = false; // reading was broken off
    bool m_failed = false; // writing failed
};

namespace
{
// A request in memory and its answer.
class MemoryStream : public httplib::Stream
{
public:
    // Keeps a reference, so the request string must outlive the stream.
    explicit MemoryStream(const std::string &in) : m_in(in) {}
    bool is_readable() const override { return m_read < m_in.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char *ptr, size_t size) override
    {
        // At the end n is 0, which the library takes as end of input.
        const std::size_t n = std::min(size, m_in.size() - m_read);
        std::memcpy(ptr, m_in.data() + m_read, n);
        m_read += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char *ptr, size_t size) override
    {
        out.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        ip = "127.0.0.1";
        port = 0;
    }
    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        get_remote_ip_and_port(ip, port);
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string out;

private:
    const std::string &m_in;
    std::size_t m_read = 0;
};

enum class Head { Pending, Ready, TooLarge };

// Without a blank line all pending bytes are measured, so a head that never ends is found too
// large before it is complete. Body bytes after the blank line do not count.
Head headOf(std::string_view pending, const HttpLimits &limits)
{
    const std::size_t end = pending.find("\r\n\r\n");
    const std::string_view head = end == std::string_view::npos ? pending : pending.substr(0, end + 4);
    // The line count takes in the request line and the closing blank line: by default 98 one-line
    // headers make 100 and pass, 99 make 101 and do not.
    if (head.size() > limits.maxHeadBytes ||
        static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')) > limits.maxHeadLines)
        return Head::TooLarge;
    return end == std::string_view::npos ? Head::Pending : Head::Ready;
}
} // namespace

BoundedHttpServer::BoundedHttpServer(HttpLimits limits)
    : m_limits(limits), m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_workers(limits.workers)
{
    if (m_wakeFd < 0) throw std::runtime_error("eventfd failed");
    set_payload_max_length(m_limits.maxBodyBytes);
    new_task_queue = [] { return new HandOver; };
    // Started last, because waitForHeads uses the eventfd, the limits and the workers at once.
    m_waiter = std::thread([this] { waitForHeads(); });
}

BoundedHttpServer::~BoundedHttpServer()
{
    // Both the waiter and the workers use m_wakeFd, so they must have ended before it is closed.
    closeConnections();
    close(m_wakeFd);
}

int BoundedHttpServer::bindTo(const std::string &host, int port)
{
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    // The library listens with a queue of 5: several PCs, or one with many connections, opening
    // them at once lost SYNs and waited a second or more for the resend.
    if (bound >= 0 && ::listen(svr_sock_, kListenBacklog) != 0) return -1;
    return bound;
}

std::string BoundedHttpServer::answerBytes(const std::string &request)
{
    MemoryStream stream(request);
    bool closed = false;
    // Always the last request of its stream. No startBody is passed and t_stream is not set here,
    // so the refusals of RequestStream do not apply; the library's own payload limit does.
    process_request(stream, true, closed, nullptr);
    return stream.out;
}

void BoundedHttpServer::closeConnections()
{
    std::vector<std::shared_ptr<Connection>> dropped;
    {
        const std::lock_guard lock(m_mutex);
        // Makes a second call harmless, such as the destructor's after an explicit one.
        if (m_closing) return;
        m_closing = true;
        // Swapped out so that the connections are closed after the lock is released, which their
        // destructor needs.
        dropped.swap(m_arrived);
    }
    dropped.clear();
    wake();
    // The waiter goes first, since it may still enqueue requests. Workers finishing later find
    // m_closing set in wait() and drop their connections.
    m_waiter.join();
    m_workers.shutdown();
}

int BoundedHttpServer::refusedStatus()
{
    return t_stream ? t_stream->refused() : 0;
}

std::size_t BoundedHttpServer::connectionCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock)
{
    // The waiter reads all connections in one thread, so a blocking recv on one silent client
    // would stop the others.
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL) | O_NONBLOCK);
    int port = 0;
    std::string address = peerOf(sock, port);
    {
        const std::lock_guard lock(m_mutex);
        std::size_t &count = m_perAddress[address];
        if (!m_closing && count < m_limits.maxConnectionsPerAddress) {
            // Raised before the Connection exists because its destructor lowers both counts. With
            // a limit of 64 the 64th connection still gets in and the 65th is refused.
            ++count;
            ++m_connections;
            auto connection = std::make_shared<Connection>(*this, sock, std::move(address), port);
            connection->deadline = Clock::now() + m_limits.idleTime;
            m_arrived.push_back(std::move(connection));
            wake();
            return true;
        }
        // The lookup above made an entry of 0 for a new address; it is taken out again when
        // refused.
        if (count == 0) m_perAddress.erase(address);
    }
    refuse(sock, 503, "Service Unavailable");
    // No Connection owns this socket, so it is closed by hand and no count changes.
    close(sock);
    return false;
}

void BoundedHttpServer::wake()
{
    // The eventfd adds these up and stays readable until read, so a wake sent before the waiter
    // polls is not lost and several merge into one.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
}

void BoundedHttpServer::waitForHeads()
{
    std::vector<std::shared_ptr<Connection>> waiting;
    std::vector<pollfd> polled;
    for (;;) {
        std::vector<std::shared_ptr<Connection>> arrived;
        {
            const std::lock_guard lock(m_mutex);
            // Leaving the loop drops waiting, which closes the idle connections.
            if (m_closing) break;
            arrived.swap(m_arrived);
        }
        waiting.insert(waiting.end(), arrived.begin(), arrived.end());
        arrived.clear();

        // The eventfd takes slot 0, so waiting[i] is found at polled[i + 1] below.
        polled.assign(1, pollfd{m_wakeFd, POLLIN, 0});
        Clock::time_point next = Clock::now() + std::chrono::minutes(1);
        for (const auto &c : waiting) {
            polled.push_back(pollfd{c->fd, POLLIN, 0});
            next = std::min(next, c->deadline);
        }
        // A kept-alive connection may already hold its next head: look at it without waiting.
        const bool ready = std::any_of(waiting.begin(), waiting.end(), [&](const auto &c) {
            return headOf(c->pending(), m_limits) != Head::Pending;
        });
        // Never negative, since poll would then wait without end. Rounding up avoids spinning with
        // a timeout of 0 in the last fraction of a millisecond.
        const auto timeout =
            ready ? 0
                  : std::max<long long>(
                        0, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count());
        if (poll(polled.data(), polled.size(), static_cast<int>(timeout)) < 0 && errno != EINTR) break;
        if (polled[0].revents) {
            // Reading resets the counter to 0; otherwise every later poll would return at once.
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
        }

        const Clock::time_point now = Clock::now();
        // Connections not moved here lose the waiter's pointer at the swap, which closes them
        // unless a worker still holds one.
        std::vector<std::shared_ptr<Connection>> still;
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            std::shared_ptr<Connection> &c = waiting[i];
            Connection::Read got = Connection::Read::Later;
            if (polled[i + 1].revents) {
                const std::size_t before = c->pending().size();
                // Reading past maxHeadBytes is enough to tell TooLarge. Body bytes that came with
                // the head stay buffered for the worker.
                got = c->receive(m_limits.maxHeadBytes);
                if (!c->started && c->pending().size() > before) {
                    c->started = true;
                    // Set at the first byte only, so a client trickling bytes gains no time.
                    c->deadline = now + m_limits.requestTime;
                }
            }
            const Head head = headOf(c->pending(), m_limits);
            // A client that stopped sending after a whole request still gets its answer.
            if (got == Connection::Read::Ended && head != Head::Ready) continue;
            if (head == Head::Ready) {
                // From here the worker may be using the connection, so its fields must not be
                // touched again in this pass.
                m_workers.enqueue([this, c] { serve(c); });
                continue;
            }
            if (head == Head::TooLarge) {
                refuse(c->fd, 431, "Request Header Fields Too Large");
                continue;
            }
            if (now >= c->deadline) {
                // A connection that sent nothing is closed without an answer, as it asked for
                // nothing.
                if (c->started) refuse(c->fd, 408, "Request Timeout");
                continue;
            }
            still.push_back(std::move(c));
        }
        waiting.swap(still);
    }
}

void BoundedHttpServer::serve(std::shared_ptr<Connection> connection)
{
    RequestStream stream(*connection, m_limits);
    t_stream = &stream;
    // The 1000th request by default is still answered, but the library is told to close after it.
    const bool last = ++connection->served >= m_limits.maxRequestsPerConnection;
    bool closed = false;
    const bool answered =
        process_request(stream, last, closed, [&stream](httplib::Request &req) { stream.startBody(req); });
    t_stream = nullptr;
    // In every other case the pointer is not handed back, and the connection closes once its last
    // holder lets go.
    if (answered && !closed && !last && !stream.broken()) wait(std::move(connection));
}

void BoundedHttpServer::wait(std::shared_ptr<Connection> connection)
{
    const Clock::time_point now = Clock::now();
    // Bytes left over belong to a next request sent early, so its time starts now rather than the
    // idle wait.
    connection->started = !connection->pending().empty();
    connection->deadline = now + (connection->started ? m_limits.requestTime : m_limits.idleTime);
    std::shared_ptr<Connection> dropped; // closed outside the lock, which its end takes
    const std::lock_guard lock(m_mutex);
    // The waiter no longer takes connections once closing, so one queued now would stay open.
    if (m_closing) {
        dropped = std::move(connection);
        return;
    }
    m_arrived.push_back(std::move(connection));
    wake();
}

} // namespace bo
