/*
 * Relays HTTP exchanges on a thread of its own and can withhold an answer. The constructor opens
 * the listener and a pipe, then starts serve(), which takes one client at a time and hands it to
 * pass(). pass() reads the request, forwards it over a new connection, reads the answer to its
 * end, records the exchange and only then replies or stays silent. The record is shared with the
 * thread that calls requests(), so both sides take the mutex. The destructor ends the loop through
 * the pipe and joins the thread.
 */
#include "dropping_proxy.h"
#include "support/loopback_listener.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int waitMs = 10000;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// False on a timeout (poll gives 0) and on an error (-1). A peer that has closed counts as
// readable; the read that follows then returns 0.
bool readable(int fd)
{
    pollfd poller{fd, POLLIN, 0};
    return ::poll(&poller, 1, waitMs) > 0;
}

bool writeAll(int fd, const std::string &data)
{
    size_t written = 0;
    while (written < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; without it SIGPIPE could end the test process.
        const ssize_t count = ::send(fd, data.data() + written, data.size() - written, MSG_NOSIGNAL);
        if (count <= 0) return false;
        written += size_t(count);
    }
    return true;
}

// One request: its head and as much body as its Content-Length says; "" when it breaks off.
std::string readRequest(int fd)
{
    std::string received;
    char buffer[8192];
    while (true) {
        const size_t headEnd = received.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            const std::string length =
                DroppingProxy::header(received.substr(0, headEnd + 2), "Content-Length");
            // With the blank line found at 34 and Content-Length 5, the request is complete at 34
            // + 4 + 5 = 43 bytes.
            if (received.size() >= headEnd + 4 + (length.empty() ? 0 : std::stoul(length))) return received;
        }
        if (!readable(fd)) return {};
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) return {};
        received.append(buffer, size_t(count));
    }
}

// Everything until the peer closes.
std::string readToEnd(int fd)
{
    std::string received;
    char buffer[8192];
    while (readable(fd)) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0) break;
        received.append(buffer, size_t(count));
    }
    return received;
}

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The same message with "Connection: close" as its first header: one exchange per connection.
std::string closing(const std::string &message)
{
    // The added header makes the server close after its answer, which is how readToEnd() finds the
    // end without waiting for its timeout.
    const size_t lineEnd = message.find("\r\n");
    return message.substr(0, lineEnd + 2) + "Connection: close\r\n" + message.substr(lineEnd + 2);
}
} // namespace

std::string DroppingProxy::header(const std::string &head, const std::string &name)
{
    const std::string lowerHead = lowered(head);
    // The leading line break ties the match to the start of a header line. Lowering keeps the
    // length, so the position also holds in head; the 3 below skips the line break and the colon.
    const size_t at = lowerHead.find("\r\n" + lowered(name) + ":");
    if (at == std::string::npos) return {};
    const size_t start = head.find_first_not_of(' ', at + 3 + name.size());
    return head.substr(start, head.find("\r\n", start) - start);
}

DroppingProxy::DroppingProxy(int serverPort, std::string dropped, int drops)
    : m_serverPort(serverPort), m_dropped(std::move(dropped)), m_drops(drops)
{
    m_listener = listenOnLoopback(m_port);
    if (::pipe(m_wake) != 0) m_wake[0] = m_wake[1] = -1;
    // Started last, in the body, because serve() uses the listener, the pipe and members declared
    // after m_thread.
    m_thread = std::thread([this] { serve(); });
}

DroppingProxy::~DroppingProxy()
{
    const char stop = 's';
    if (::write(m_wake[1], &stop, 1) != 1) ::shutdown(m_listener, SHUT_RDWR);
    // serve() looks at the pipe only between clients, so an exchange under way ends first. The
    // descriptors may be closed only after the join.
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string DroppingProxy::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

std::vector<DroppingProxy::Passed> DroppingProxy::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void DroppingProxy::serve()
{
    while (true) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before the listener, so a stop wins over a client that is already waiting.
        if (fds[1].revents & POLLIN) return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        pass(client);
        ::close(client);
    }
}

void DroppingProxy::pass(int client)
{
    const std::string request = readRequest(client);
    if (request.empty()) return;
    const int server = connectTo(m_serverPort);
    if (server < 0) return;
    const bool sent = writeAll(server, closing(request));
    const std::string answer = sent ? readToEnd(server) : std::string();
    ::close(server);

    // The + 2 keeps the last line's line break, which header() needs to find the end of that
    // value.
    Passed passed{request.substr(0, request.find("\r\n\r\n") + 2), false};
    {
        const std::lock_guard lock(m_mutex);
        passed.answerDropped = request.starts_with(m_dropped) && m_drops > 0;
        if (passed.answerDropped) --m_drops;
        // Recorded before the reply is written, so a client that has its answer finds its request
        // in requests().
        m_requests.push_back(passed);
    }
    if (!passed.answerDropped) writeAll(client, answer);
}
