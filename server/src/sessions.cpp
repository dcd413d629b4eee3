/*
 * Issues, checks and ends logins in a SQLite file of its own. open creates a session row with a
 * refresh token and a first access token, refresh adds further access tokens to that session,
 * authenticate turns an access token back into its user, and close revokes the session and drops
 * its access tokens. The tables hold SHA-256 hashes; plain tokens are handed to the caller and
 * never written. Calls that touch the database hold m_mutex, and the private helpers expect it to
 * be held already.
 */
#include "sessions.h"

#include "http_util.h"
#include "passwords.h"
#include "schema.h"
#include "server_config.h"

#include <array>

namespace bo
{

namespace
{
// The array's size is the version passed to migrate, so a change to these tables is a further
// entry at the end; an entry already applied is not run again.
const std::array<std::string, 1> kSessionMigrations = {
    R"SQL(
CREATE TABLE sessions (
  id INTEGER PRIMARY KEY,
  user_id TEXT NOT NULL,
  refresh_hash TEXT NOT NULL UNIQUE,
  refresh_expires INTEGER NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE access_tokens (
  token_hash TEXT PRIMARY KEY,
  session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
  issued INTEGER NOT NULL,
  last_used INTEGER NOT NULL
);
CREATE INDEX access_tokens_session ON access_tokens(session_id);
)SQL",
};
} // namespace

SessionStore::SessionStore(const std::filesystem::path &file, const ServerConfig &config)
    : m_config(config), m_store(file), m_dummyHash(hashPassword(randomToken(), config.passwordRounds)),
      m_logins(config, config.hashingThreads)
{
    migrate(m_store, kSessionMigrations, static_cast<int>(kSessionMigrations.size()));
}

std::string SessionStore::issueAccessToken(std::int64_t session, std::int64_t now)
{
    const std::string token = randomToken();
    m_store.execute(
        "INSERT INTO access_tokens(token_hash, session_id, issued, last_used) VALUES (?, ?, ?, ?)",
        {sha256Hex(token), session, now, now});
    return token;
}

Tokens SessionStore::open(const std::string &userId)
{
    std::lock_guard lock(m_mutex);
    Tokens tokens;
    m_store.transaction([&] {
        const std::int64_t now = nowSeconds(m_config);
        // The bounds mirror authenticate: with a lifetime of 900 s and now = 10000, a token last
        // used at 9100 or earlier is deleted here and refused there.
        m_store.execute("DELETE FROM access_tokens WHERE last_used <= ? OR issued <= ?",
                        {now - m_config.accessTtlSeconds, now - m_config.accessMaxSeconds});
        // Foreign keys are on, so ON DELETE CASCADE also removes the access tokens of these
        // sessions.
        m_store.execute("DELETE FROM sessions WHERE refresh_expires <= ? OR revoked = 1", {now});
        tokens.refresh = randomToken();
        const std::int64_t session =
            m_store.insert("INSERT INTO sessions(user_id, refresh_hash, refresh_expires) VALUES (?, ?, ?)",
                           {userId, sha256Hex(tokens.refresh), now + m_config.refreshTtlSeconds});
        tokens.access = issueAccessToken(session, now);
    });
    return tokens;
}

std::int64_t SessionStore::sessionOf(const std::string &userId, const std::string &refreshToken)
{
    // Unknown, foreign, revoked and expired tokens all get the same 401, so the answer does not
    // tell which check failed.
    Row row;
    if (!m_store.queryOne("SELECT id, user_id, refresh_expires, revoked FROM sessions WHERE refresh_hash = ?",
                          {sha256Hex(refreshToken)}, row) ||
        row.s(1) != userId || row.i(3) != 0 || row.i(2) <= nowSeconds(m_config))
        throw HttpError(401, "Invalid Refresh Token.");
    return row.i(0);
}

std::string SessionStore::refresh(const std::string &userId, const std::string &refreshToken)
{
    std::lock_guard lock(m_mutex);
    std::string token;
    // The check and the insert share one transaction. The refresh token stays the same and its
    // expiry is not moved.
    m_store.transaction(
        [&] { token = issueAccessToken(sessionOf(userId, refreshToken), nowSeconds(m_config)); });
    return token;
}

void SessionStore::close(const std::string &userId, const std::string &refreshToken)
{
    std::lock_guard lock(m_mutex);
    m_store.transaction([&] {
        const std::int64_t session = sessionOf(userId, refreshToken);
        m_store.execute("UPDATE sessions SET revoked = 1 WHERE id = ?", {session});
        m_store.execute("DELETE FROM access_tokens WHERE session_id = ?", {session});
    });
}

std::string SessionStore::authenticate(const std::string &accessToken)
{
    std::lock_guard lock(m_mutex);
    const std::string hash = sha256Hex(accessToken);
    Row row;
    if (!m_store.queryOne(R"SQL(
        SELECT a.issued, a.last_used, s.user_id, s.revoked
        FROM access_tokens a JOIN sessions s ON s.id = a.session_id WHERE a.token_hash = ?)SQL",
                          {hash}, row) ||
        row.i(3) != 0)
        throw HttpError(401, "Token tidak valid");
    const std::int64_t now = nowSeconds(m_config);
    if (now >= row.i(1) + m_config.accessTtlSeconds || now >= row.i(0) + m_config.accessMaxSeconds)
        throw HttpError(401, "Token sudah kedaluwarsa");
    // At most one write a second per token.
    if (now > row.i(1))
        m_store.execute("UPDATE access_tokens SET last_used = ? WHERE token_hash = ?", {now, hash});
    return row.s(2);
}

} // namespace bo
