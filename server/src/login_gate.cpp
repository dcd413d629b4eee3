/*
 * Decides a login attempt in three steps: refuse it while its user name or address must wait,
 * compute the hash on the gate's own pool, then record the outcome. The mutex guards the failure
 * map and is held in the first and last step but not during the hash, so a slow check doesn't hold
 * up the others. waitOf() and fail() take no lock themselves and rely on check() holding it.
 */
#include "login_gate.h"

#include "http_util.h"
#include "passwords.h"

#include <algorithm>
#include <future>

namespace bo
{

namespace
{
// Beyond this many names and addresses with failures, those whose window has passed are dropped.
constexpr std::size_t kKeptFailures = 4096;
} // namespace

LoginGate::LoginGate(const ServerConfig &config, std::size_t threads) : m_config(config), m_pool(threads)
{
}

LoginGate::~LoginGate()
{
    m_pool.shutdown();
}

bool LoginGate::check(const std::string &user, const std::string &address, const std::string &password,
                      const std::string &stored, const std::string &dummy)
{
    const std::string userKey = "u:" + sha256Hex(user); // a long name costs no memory
    const std::string addressKey = "a:" + address;
    {
        const std::lock_guard lock(m_mutex);
        const std::int64_t now = nowSeconds(m_config);
        const std::int64_t wait = std::max(waitOf(userKey, now), waitOf(addressKey, now));
        if (wait > 0)
            throw HttpError(429, "Terlalu banyak percobaan login yang salah, coba lagi dalam " +
                                     std::to_string(wait) + " detik");
    }
    const bool usable = isPasswordHash(stored);
    // The hash comes first and `usable` after it: the other order would skip the work for an
    // unusable account and answer it sooner.
    const bool matches = hashed(password, usable ? stored : dummy) && usable;
    const std::lock_guard lock(m_mutex);
    const std::int64_t now = nowSeconds(m_config);
    if (matches) {
        // Only the name's count is cleared; failures counted against the address stay.
        m_failures.erase(userKey);
        return true;
    }
    fail(userKey, now);
    fail(addressKey, now);
    return false;
}

bool LoginGate::hashed(const std::string &password, const std::string &stored)
{
    // The task refers to the caller's strings, which stay alive because get() below blocks until
    // it has run. The shared pointer makes the queued lambda copyable, which a packaged_task is
    // not.
    auto task = std::make_shared<std::packaged_task<bool()>>([this, &password, &stored] {
        const int running = ++m_running;
        int most = m_mostAtOnce;
        // A failed exchange reloads `most`, so the loop ends once this thread has raised the peak
        // or another has set it at least as high.
        while (running > most && !m_mostAtOnce.compare_exchange_weak(most, running)) {
        }
        const bool matches = verifyPassword(password, stored);
        --m_running;
        ++m_done;
        return matches;
    });
    std::future<bool> result = task->get_future();
    m_pool.enqueue([task] { (*task)(); });
    return result.get();
}

std::int64_t LoginGate::waitOf(const std::string &key, std::int64_t now) const
{
    const auto it = m_failures.find(key);
    return it == m_failures.end() ? 0 : std::max<std::int64_t>(0, it->second.waitUntil - now);
}

void LoginGate::fail(const std::string &key, std::int64_t now)
{
    if (m_failures.size() >= kKeptFailures)
        std::erase_if(m_failures,
                      [now](const auto &entry) { return now - entry.second.since > kWindowSeconds; });
    Failures &f = m_failures[key];
    // A new entry has `since` 0, so it counts as past its window and starts a fresh one, as an
    // expired entry does.
    if (now - f.since > kWindowSeconds) f = Failures{now, 0, 0};
    ++f.count;
    // Failure 11 shifts by 0 and waits 1 second, the 12th waits 2, the 16th 32, and the 17th's 64
    // is cut to 60. Capping the shift at 6 keeps it valid however high the count goes.
    if (f.count > kFreeFailures)
        f.waitUntil =
            now + std::min(kMaxWaitSeconds, std::int64_t(1) << std::min(f.count - kFreeFailures - 1, 6));
}

} // namespace bo
