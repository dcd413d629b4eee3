#include "idempotency.h"

#include "backoffice_server.h"
#include "passwords.h"

#include <algorithm>

namespace bo
{

namespace
{

// The header holds a structured-field string ("..."); a bare value is taken as it is.
std::string keyOf(const httplib::Request &req)
{
    std::string key = req.get_header_value("Idempotency-Key");
    if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
    const bool printable = std::all_of(key.begin(), key.end(), [](char c) { return c > 0x20 && c < 0x7f; });
    if (key.empty() || key.size() > 255 || !printable)
        badRequest("Idempotency-Key harus berisi 1 sampai 255 karakter yang terlihat");
    return key;
}

std::string fingerprint(const httplib::Request &req)
{
    // Neither the method nor the target holds a line break, so the three parts cannot run together.
    return sha256Hex(req.method + '\n' + req.target + '\n' + req.body);
}

} // namespace

void runIdempotent(Ctx &ctx, const std::function<void(Ctx &)> &handler)
{
    if (!ctx.req.has_header("Idempotency-Key")) {
        handler(ctx);
        return;
    }
    const std::string key = keyOf(ctx.req);
    const std::string print = fingerprint(ctx.req);
    ctx.db.transaction([&] {
        Row kept;
        if (ctx.db.queryOne("SELECT fingerprint, status, content_type, body FROM idempotency_keys "
                            "WHERE user_id = ? AND idempotency_key = ?",
                            {ctx.userId, key}, kept)) {
            if (kept.s(0) != print)
                throw HttpError(422, "Idempotency-Key ini sudah dipakai untuk permintaan yang berbeda");
            ctx.res.status = static_cast<int>(kept.i(1));
            ctx.res.set_content(kept.s(3), kept.s(2));
            ctx.res.set_header("Idempotent-Replayed", "true");
            return;
        }
        // The handler's own transaction joins this one: the change and its kept answer commit
        // together, and a failure keeps neither.
        handler(ctx);
        const std::int64_t now = nowSeconds(ctx.config);
        ctx.db.execute("DELETE FROM idempotency_keys WHERE created <= ?",
                       {now - ctx.config.idempotencyKeepSeconds});
        ctx.db.execute(
            "INSERT INTO idempotency_keys(user_id, idempotency_key, fingerprint, status, content_type, "
            "body, created) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {ctx.userId, key, print, static_cast<std::int64_t>(ctx.res.status),
             ctx.res.get_header_value("Content-Type"), ctx.res.body, now});
    });
}

} // namespace bo
