/*
 * Answers loopback connections with scripted bytes, using plain sockets and no HTTP library. One
 * thread runs serve(), which takes connections one at a time; answer() reads a whole request,
 * records its first line, writes the reply and ends the connection as scripted. Each poll also
 * watches a pipe, through which the destructor interrupts a wait. The script and the request lines
 * are shared with the test's thread under m_mutex.
 */
#include "support/hostile_server.h"
#include "support/loopback_listener.h"

#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int readWaitMs = 5000;

// Waits for `fd` to be readable; false when `wake` fired first or nothing came in time.
bool readable(int fd, int wake)
{
    // The wake pipe wins even when data is waiting too. Its byte is never read, so it stays
    // readable and serve() sees the stop as well.
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    return ::poll(fds, 2, readWaitMs) > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & POLLIN);
}

size_t contentLength(const std::string &head)
{
    std::string lower;
    for (char c : head)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    // The leading line break makes the name match only at the start of a line. The 17 skips the
    // searched text itself; stoul then passes over the space and stops at the line's end.
    const size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
}
} // namespace

std::string HostileServer::response(const std::string &statusLine, const std::string &body,
                                    const std::string &headers)
{
    // Each line in `headers` must end with its own line break, because Content-Length follows
    // directly.
    return "HTTP/1.1 " + statusLine + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

HostileServer::HostileServer() : HostileServer(Script{})
{
}

HostileServer::HostileServer(Script script) : m_script(std::move(script))
{
    m_listener = listenOnLoopback(m_port);
    if (::pipe(m_wake) != 0) m_wake[0] = m_wake[1] = -1;
    // Started last, since serve() uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

HostileServer::~HostileServer()
{
    const char stop = 's';
    if (::write(m_wake[1], &stop, 1) != 1) ::shutdown(m_listener, SHUT_RDWR);
    // Joined before anything is closed: until then the thread may still use these descriptors or
    // add a silent connection.
    m_thread.join();
    for (int connection : m_silentConnections)
        ::close(connection);
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string HostileServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void HostileServer::setScript(Script script)
{
    const std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

HostileServer::Script HostileServer::script() const
{
    const std::lock_guard lock(m_mutex);
    return m_script;
}

std::vector<std::string> HostileServer::requestLines() const
{
    const std::lock_guard lock(m_mutex);
    return m_requestLines;
}

void HostileServer::serve()
{
    while (true) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents & POLLIN) return;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) answer(connection);
    }
}

void HostileServer::answer(int connection)
{
    std::string received;
    size_t headEnd = std::string::npos;
    char buffer[4096];
    while (true) {
        // headEnd is where the blank line's four bytes begin. With headEnd 96 and a Content-Length
        // of 20, the request is complete at 96 + 4 + 20 = 120 bytes.
        if (headEnd != std::string::npos && received.size() >= headEnd + 4 + contentLength(received)) break;
        if (!readable(connection, m_wake[0])) {
            ::close(connection);
            return;
        }
        const ssize_t count = ::read(connection, buffer, sizeof buffer);
        if (count <= 0) {
            ::close(connection);
            return;
        }
        received.append(buffer, size_t(count));
        if (headEnd == std::string::npos) headEnd = received.find("\r\n\r\n");
    }

    // One copy for the whole answer, so a setScript() meanwhile cannot pair one script's reply
    // with another's ending.
    const Script current = script();
    {
        // Recorded before the reply is written, so a client that has its reply already finds its
        // request in requestLines().
        const std::lock_guard lock(m_mutex);
        m_requestLines.push_back(received.substr(0, received.find("\r\n")));
    }
    if (!current.reply.empty() && ::write(connection, current.reply.data(), current.reply.size()) < 0) {
        ::close(connection);
        return;
    }
    switch (current.ending) {
    case Ending::close:
        ::shutdown(connection, SHUT_WR);
        ::close(connection);
        break;
    case Ending::reset: {
        // Lingering for zero seconds makes close() send a reset instead of an orderly end.
        const linger abortive{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        ::close(connection);
        break;
    }
    case Ending::silence:
        // Left open until the destructor closes it.
        m_silentConnections.push_back(connection);
        break;
    }
}
