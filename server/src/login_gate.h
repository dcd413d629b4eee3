#pragma once
// Password checks of logins: on a small pool of their own, at one cost whatever the account, and
// ever slower for whoever keeps guessing.
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace bo
{

struct ServerConfig;

class LoginGate
{
public:
    // Wrong passwords allowed for one user name, or from one address, within kWindowSeconds;
    // each one more makes the next attempt wait twice as long, up to kMaxWaitSeconds.
    static constexpr int kFreeFailures = 10;
    static constexpr std::int64_t kWindowSeconds = 15 * 60;
    static constexpr std::int64_t kMaxWaitSeconds = 60;

    // `config` must outlive the gate. Checks run `threads` at a time: a burst of logins queues
    // there instead of taking the processor from every other request.
    LoginGate(const ServerConfig &config, std::size_t threads);
    ~LoginGate();
    LoginGate(const LoginGate &) = delete;
    LoginGate &operator=(const LoginGate &) = delete;

    // Whether `password` opens `stored`. An unknown or locked account (`stored` not a password
    // hash) is checked against `dummy`, which costs the same, and fails. Throws HttpError 429
    // while `user` or `address` must wait, and counts a failure against both.
    bool check(const std::string &user, const std::string &address, const std::string &password,
               const std::string &stored, const std::string &dummy);

    // Password hashes computed, and the most computed at one time: what tests observe.
    std::uint64_t hashesDone() const { return m_done; }
    int mostAtOnce() const { return m_mostAtOnce; }

private:
    struct Failures {
        std::int64_t since = 0; // the window's start
        int count = 0;
        std::int64_t waitUntil = 0;
    };
    bool hashed(const std::string &password, const std::string &stored);
    std::int64_t waitOf(const std::string &key, std::int64_t now) const;
    void fail(const std::string &key, std::int64_t now);

    const ServerConfig &m_config;
    httplib::ThreadPool m_pool;
    std::mutex m_mutex;
    std::map<std::string, Failures> m_failures; // "u:name", "a:address"
    std::atomic<std::uint64_t> m_done{0};
    std::atomic<int> m_running{0};
    std::atomic<int> m_mostAtOnce{0};
};

} // namespace bo
