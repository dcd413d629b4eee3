#pragma once
// Login sessions and access tokens, kept in a database file of their own: logins, refreshes and
// every authorised request write here, and none of that is a change of the shop's data (the
// answer cache follows the shop's file alone).
#include "login_gate.h"
#include "sqlite_store.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace bo
{

struct ServerConfig;

struct Tokens {
    std::string access;
    std::string refresh;
};

// Thread-safe: every call takes the store's own lock.
class SessionStore
{
public:
    // Also computes the dummy password hash, so that the first login after a start costs no more
    // than any other. `config` must outlive the store.
    SessionStore(const std::filesystem::path &file, const ServerConfig &config);

    // A new session of `userId` with its first access token.
    Tokens open(const std::string &userId);
    // A new access token for the session of this refresh token; 401 "Invalid Refresh Token." unless
    // it is known, of this user, not revoked and not expired.
    std::string refresh(const std::string &userId, const std::string &refreshToken);
    // Ends the session of this refresh token (same checks as refresh).
    void close(const std::string &userId, const std::string &refreshToken);
    // The user of a valid access token, whose idle time starts again; 401 otherwise. A token is
    // valid while it has been idle for less than the access lifetime and for at most the
    // longest access lifetime since it was given.
    std::string authenticate(const std::string &accessToken);

    // A hash of a random password at the configured cost: checked against when the user is unknown.
    const std::string &dummyHash() const { return m_dummyHash; }
    LoginGate &logins() { return m_logins; }

private:
    std::int64_t sessionOf(const std::string &userId, const std::string &refreshToken);
    std::string issueAccessToken(std::int64_t session, std::int64_t now);

    const ServerConfig &m_config;
    SqliteStore m_store;
    std::mutex m_mutex;
    const std::string m_dummyHash;
    LoginGate m_logins;
};

} // namespace bo
