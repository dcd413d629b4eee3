#pragma once
// How one server runs: where its data lies, token lifetimes, limits and the clock.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace bo
{

// A configuration the server refuses to start with (its folder is open to everyone, say).
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ServerConfig {
    std::filesystem::path dataDir; // holds backoffice.sqlite3 (unless databaseUrl), sessions, demo-logins.txt
    std::string databaseUrl;       // postgresql://...: the shop's data in PostgreSQL, shared by servers
    std::int64_t accessTtlSeconds = 15 * 60;   // an access token ends after this long without use
    std::int64_t accessMaxSeconds = 12 * 3600; // and this long after it was given at the latest
    std::int64_t refreshTtlSeconds = 7 * 24 * 3600;
    std::int64_t idempotencyKeepSeconds = 24 * 3600; // answers kept for repeats under one Idempotency-Key
    std::size_t maxBodyBytes = 4 * 1024 * 1024;      // larger request bodies are refused (413)
    int passwordRounds = 600000;                     // PBKDF2-SHA-256 rounds for new password hashes
    std::size_t hashingThreads = 1;                  // password checks run this many at a time
    // A request's head and body must arrive within this time, counted from its first byte.
    std::chrono::milliseconds requestTime{10'000};
    std::size_t maxConnectionsPerAddress = 64;
    // Seconds since the epoch; tests replace it to let tokens expire.
    std::function<std::int64_t()> clock;
    bool logRequests = false; // one line per request on standard error: method, path, status, ms
};

} // namespace bo
