#pragma once
// Changes sent with an "Idempotency-Key" header are done once: the key, a fingerprint of the
// request and the answer are stored in the same transaction as the change, and a repeat of the
// same request under the same key gets the stored answer without running again.
#include "http_util.h"

#include <functional>

namespace bo
{

// Runs `handler` for an authorised change. Without the header, it just runs. With it, per user:
// an unknown key runs the handler and keeps its answer with the change; a known key with the same
// method, path and body answers the kept answer; a known key with another request answers 422.
// Kept answers older than the configured time are purged when a new one is stored.
void runIdempotent(Ctx &ctx, const std::function<void(Ctx &)> &handler);

} // namespace bo
