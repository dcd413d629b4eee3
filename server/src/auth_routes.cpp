// Login, token refresh, logout ("api/auth/...") and the user list ("api/v1/users").
#include "routes.h"

namespace bo
{

std::string authenticate(Ctx &ctx)
{
    const std::string header = ctx.req.get_header_value("Authorization");
    const std::string scheme = "Bearer ";
    if (header.rfind(scheme, 0) != 0 || header.size() == scheme.size() || header == "Bearer -")
        throw HttpError(401, "Token tidak ada, silahkan login");
    return ctx.sessions.authenticate(header.substr(scheme.size()));
}

namespace
{

// The body's "user_id" and "refresh_token" (empty when missing).
std::pair<std::string, std::string> refreshOfBody(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    return {textOr(body, "user_id", ""), textOr(body, "refresh_token", "")};
}

void login(Ctx &ctx)
{
    const json body = parseObject(ctx.req);
    const std::string userId = text(body, "user_id");
    const std::string password = text(body, "password");
    Row user;
    const bool known =
        ctx.db.queryOne("SELECT user_id, level, password_hash FROM users WHERE user_id = ?", {userId}, user);
    // An unknown or locked user gets the same answer as a wrong password, after the same time:
    // the client shows it as a toast, and nobody learns which user names exist or are locked.
    const bool matches = ctx.sessions.logins().check(
        userId, ctx.req.remote_addr, password, known ? user.s(2) : std::string(), ctx.sessions.dummyHash());
    if (!matches) throw HttpError(401, "Password Salah");
    const Tokens tokens = ctx.sessions.open(userId);
    json reply = json::object();
    reply["access_token"] = tokens.access;
    reply["refresh_token"] = tokens.refresh;
    reply["user_id"] = userId;
    reply["level"] = user.s(1);
    replyJson(ctx.res, 201, reply);
}

void renewAccess(Ctx &ctx)
{
    const auto [userId, refreshToken] = refreshOfBody(ctx);
    json reply = json::object();
    reply["access_token"] = ctx.sessions.refresh(userId, refreshToken);
    replyJson(ctx.res, 201, reply);
}

void logout(Ctx &ctx)
{
    const auto [userId, refreshToken] = refreshOfBody(ctx);
    ctx.sessions.close(userId, refreshToken);
    replyMessage(ctx.res, 201, "Logout Berhasil");
}

void listUsers(Ctx &ctx)
{
    json list = json::array();
    ctx.db.each("SELECT user_id, user_name, level FROM users ORDER BY user_id", {}, [&](const Row &r) {
        list.push_back(json{{"user_id", r.s(0)}, {"user_name", r.s(1)}, {"level", r.s(2)}});
    });
    replyJson(ctx.res, 200, list);
}

} // namespace

void registerAuth(Api &api)
{
    // Login and refresh ignore the Authorization header (auth = false).
    api.post("auth/login", login, false);
    api.post("auth/token", renewAccess, false);
    api.post("auth/logout", logout, false);
    api.get("users", listUsers);
}

} // namespace bo
