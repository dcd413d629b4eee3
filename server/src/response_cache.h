#pragma once
#include "json_out.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>

namespace bo
{

// Large answers kept while the stored data stays as it was. The item list and the reports are read
// far more often than the shop's data changes, and building one again costs a few hundred
// milliseconds for a big shop. Any change to the data makes every kept answer stale at once. Safe
// to use from several threads.
class ResponseCache
{
public:
    explicit ResponseCache(std::size_t maxBytes) : m_maxBytes(maxBytes) {}

    // The answer kept under `key` for the data at `version`, or null.
    JsonBlocks find(const std::string &key, std::uint64_t version);
    // Keeps an answer built from the data at `version`; the least recently used go when the
    // answers kept would exceed the limit. Versions only grow: a newer one forgets every kept
    // answer, an answer of an older one (a request that read an earlier snapshot) is not kept.
    void put(const std::string &key, std::uint64_t version, JsonBlocks blocks);
    // How many finds were answered from the cache, and how many not.
    std::uint64_t hits() const { return m_hits; }
    std::uint64_t misses() const { return m_misses; }

private:
    struct Entry {
        std::string key;
        JsonBlocks blocks;
        std::size_t bytes;
    };
    // False for an older version; forgets everything for a newer one.
    bool reach(std::uint64_t version);

    std::mutex m_mutex;

    std::list<Entry> m_entries; // most recently used first
    std::uint64_t m_version = 0;
    std::size_t m_bytes = 0;
    std::size_t m_maxBytes;
    // Read by tests while requests run.
    std::atomic<std::uint64_t> m_hits{0};
    std::atomic<std::uint64_t> m_misses{0};
};

} // namespace bo
