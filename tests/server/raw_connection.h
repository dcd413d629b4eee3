#pragma once
// A connection of the test's own to the server on 127.0.0.1, for bytes no HTTP client would send.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class RawConnection
{
public:
    explicit RawConnection(int port) : m_fd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = connect(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
        EXPECT_TRUE(m_connected) << "connect: " << errno;
    }
    ~RawConnection() { close(m_fd); }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    // All of `bytes`, unless the server closes first (or takes no byte for 10 s): false then.
    bool send(std::string_view bytes)
    {
        while (!bytes.empty()) {
            pollfd p{m_fd, POLLOUT, 0};
            if (poll(&p, 1, 10'000) <= 0) return false;
            const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return false;
            m_sent += static_cast<std::size_t>(n);
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Ends the sending side, as a client does that has nothing more to say.
    void finishSending() { shutdown(m_fd, SHUT_WR); }

    // What the server sends until it closes the connection (within 10 s), or until `until` is in it.
    std::string answer(std::string_view until = {})
    {
        std::string out;
        char buffer[4096];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline &&
               (until.empty() || out.find(until) == std::string::npos)) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

    // Whether the server still holds the connection open: nothing to read, and no end.
    bool open() const
    {
        char byte = 0;
        return recv(m_fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }

    bool connected() const { return m_connected; }
    std::size_t sent() const { return m_sent; }

private:
    int m_fd;
    bool m_connected = false;
    std::size_t m_sent = 0;
};
