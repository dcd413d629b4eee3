// Login, token refresh, logout ("api/auth/...") and the user list ("api/v1/users").
#include "backoffice_server.h"
#include "passwords.h"
#include "routes.h"

namespace bo
{

std::string authenticate(Ctx &ctx)
{
    const std::string header = ctx.req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    if (header.rfind(scheme, 0) != 0 || header.size() == scheme.size() || header == "Bearer -")
        throw HttpError(401, "Token tidak ada, silahkan login");
    const std::string token = header.substr(scheme.size());
    Row row;
    if (!ctx.db.queryOne(
            "SELECT a.expires, s.user_id, s.revoked FROM access_tokens a JOIN sessions s ON s.id = "
            "a.session_id WHERE a.token_hash = ?",
            {sha256Hex(token)}, row) ||
        row.i(2) != 0)
        throw HttpError(401, "Token tidak valid");
    if (row.i(0) <= nowSeconds(ctx.config)) throw HttpError(401, "Token sudah kedaluwarsa");
    return row.s(1);
}

namespace
{

std::string issueAccessToken(Ctx &ctx, std::int64_t sessionId)
{
    const std::string token = randomToken();
    ctx.db.execute("INSERT INTO access_tokens(token_hash, session_id, expires) VALUES (?, ?, ?)",
                   {sha256Hex(token), sessionId, nowSeconds(ctx.config) + ctx.config.accessTtlSeconds});
    return token;
}

// The session named by the body's "user_id" and "refresh_token": known, not revoked, not expired
// and of this user; otherwise the answer is 401 "Invalid Refresh Token.".
std::int64_t sessionOfBody(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string userId = textOr(body, "user_id", "");
    const std::string refreshToken = textOr(body, "refresh_token", "");
    Row row;
    if (!ctx.db.queryOne("SELECT id, user_id, refresh_expires, revoked FROM sessions WHERE refresh_hash = ?",
                         {sha256Hex(refreshToken)}, row) ||
        row.s(1) != userId || row.i(3) != 0 || row.i(2) <= nowSeconds(ctx.config))
        throw HttpError(401, "Invalid Refresh Token.");
    return row.i(0);
}

} // namespace

void registerAuth(Api &api)
{
    // Login and refresh ignore the Authorization header (auth = false).
    api.post(
        "auth/login",
        [](Ctx &ctx) {
            const json body = parseObject(ctx.req);
            const std::string userId = text(body, "user_id");
            const std::string password = text(body, "password");
            Row user;
            const bool known = ctx.db.queryOne(
                "SELECT user_id, level, password_hash FROM users WHERE user_id = ?", {userId}, user);
            // An unknown user gets the same answer as a wrong password: the client shows it as a toast,
            // and nobody learns which user names exist.
            // An unknown user is checked against a dummy hash of the same cost: no faster answer.
            static const std::string dummy = hashPassword(randomToken(), ctx.config.passwordRounds);
            const std::string stored = known ? user.s(2) : dummy;
            const bool matches = verifyPassword(password, stored);
            if (!known || !matches) throw HttpError(401, "Password Salah");
            json reply = json::object();
            ctx.db.transaction([&] {
                const std::int64_t now = nowSeconds(ctx.config);
                ctx.db.execute("DELETE FROM access_tokens WHERE expires <= ?", {now});
                ctx.db.execute("DELETE FROM sessions WHERE refresh_expires <= ? OR revoked = 1", {now});
                const std::string refresh = randomToken();
                ctx.db.execute(
                    "INSERT INTO sessions(user_id, refresh_hash, refresh_expires) VALUES (?, ?, ?)",
                    {userId, sha256Hex(refresh), now + ctx.config.refreshTtlSeconds});
                const std::int64_t session = ctx.db.lastInsertId();
                reply["access_token"] = issueAccessToken(ctx, session);
                reply["refresh_token"] = refresh;
                reply["user_id"] = userId;
                reply["level"] = user.s(1);
            });
            replyJson(ctx.res, 201, reply);
        },
        false);

    api.post(
        "auth/token",
        [](Ctx &ctx) {
            const std::int64_t session = sessionOfBody(ctx);
            json reply = json::object();
            ctx.db.transaction([&] { reply["access_token"] = issueAccessToken(ctx, session); });
            replyJson(ctx.res, 201, reply);
        },
        false);

    api.post(
        "auth/logout",
        [](Ctx &ctx) {
            const std::int64_t session = sessionOfBody(ctx);
            ctx.db.transaction([&] {
                ctx.db.execute("UPDATE sessions SET revoked = 1 WHERE id = ?", {session});
                ctx.db.execute("DELETE FROM access_tokens WHERE session_id = ?", {session});
            });
            replyMessage(ctx.res, 201, "Logout Berhasil");
        },
        false);

    api.get("users", [](Ctx &ctx) {
        json list = json::array();
        ctx.db.each("SELECT user_id, user_name, level FROM users ORDER BY user_id", {}, [&](const Row &r) {
            list.push_back(json{{"user_id", r.s(0)}, {"user_name", r.s(1)}, {"level", r.s(2)}});
        });
        replyJson(ctx.res, 200, list);
    });
}

} // namespace bo
