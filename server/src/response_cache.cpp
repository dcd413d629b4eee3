/*
 * Answers sit in one list ordered by last use, all built from a single data version, and one mutex
 * guards list, version and byte total. Lookups and stores both settle the version first, so either
 * can empty the list.
 */
#include "response_cache.h"

#include <algorithm>

namespace bo
{

// The caller must already hold m_mutex.
bool ResponseCache::reach(std::uint64_t version)
{
    if (version < m_version) return false;
    if (version > m_version) {
        m_entries.clear();
        m_bytes = 0;
        m_version = version;
    }
    return true;
}

JsonBlocks ResponseCache::find(const std::string &key, std::uint64_t version)
{
    std::lock_guard lock(m_mutex);
    if (!reach(version)) return nullptr;
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.key == key; });
    if (it == m_entries.end()) {
        ++m_misses;
        return nullptr;
    }
    ++m_hits;
    // Relinks the node without copying it, so `it` stays valid below.
    m_entries.splice(m_entries.begin(), m_entries, it);
    return it->blocks;
}

void ResponseCache::put(const std::string &key, std::uint64_t version, JsonBlocks blocks)
{
    std::lock_guard lock(m_mutex);
    if (!reach(version)) return;
    std::size_t bytes = 0;
    for (const auto &b : *blocks)
        bytes += b.size();
    if (bytes > m_maxBytes) return;
    // Two requests can miss the same key and both store it; dropping the earlier entry keeps its
    // bytes from counting twice.
    m_entries.remove_if([&](const Entry &e) {
        if (e.key != key) return false;
        m_bytes -= e.bytes;
        return true;
    });
    m_entries.push_front({key, std::move(blocks), bytes});
    m_bytes += bytes;
    // The new front entry survives, as it fits alone: with a limit of 100, adding 50 to 30 and an
    // oldest 60 gives 140, then 80.
    while (m_bytes > m_maxBytes) {
        m_bytes -= m_entries.back().bytes;
        m_entries.pop_back();
    }
}

} // namespace bo
