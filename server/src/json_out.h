#pragma once
// A small streaming JSON writer for the large answers (item list, year-long reports): no
// intermediate tree, one string.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bo
{

// A finished answer: its text in blocks, shared by the reply being sent and the answer cache.
using JsonBlocks = std::shared_ptr<const std::vector<std::string>>;

class JsonOut
{
public:
    // The text written so far is kept in blocks of about 64 KiB, so a 20 MB answer is never copied
    // to grow, and the finished blocks go to the reply and the answer cache without a copy.
    std::string text;                // the block being written
    std::vector<std::string> blocks; // full blocks before it

    JsonBlocks finish() &&
    {
        blocks.push_back(std::move(text));
        return std::make_shared<const std::vector<std::string>>(std::move(blocks));
    }

    JsonOut &beginArray()
    {
        open('[');
        return *this;
    }
    JsonOut &endArray()
    {
        close(']');
        return *this;
    }
    JsonOut &beginObject()
    {
        open('{');
        return *this;
    }
    JsonOut &endObject()
    {
        close('}');
        return *this;
    }
    JsonOut &key(const char *k)
    {
        separate();
        text += '"';
        text += k;
        text += "\":";
        m_afterKey = true;
        return *this;
    }
    JsonOut &value(std::int64_t v)
    {
        separate();
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        text.append(buffer, end);
        return *this;
    }
    JsonOut &value(int v) { return value(static_cast<std::int64_t>(v)); }
    JsonOut &value(double v);
    JsonOut &value(bool v)
    {
        separate();
        text += v ? "true" : "false";
        return *this;
    }
    JsonOut &value(const std::string &v)
    {
        separate();
        escape(v);
        return *this;
    }
    JsonOut &value(const char *v) { return value(std::string(v)); }
    JsonOut &null()
    {
        separate();
        text += "null";
        return *this;
    }
    template <typename T> JsonOut &kv(const char *k, const T &v)
    {
        key(k);
        return value(v);
    }

private:
    void separate()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (!m_first.empty()) {
            if (!m_first.back()) text += ',';
            m_first.back() = false;
        }
    }
    void open(char c)
    {
        separate();
        text += c;
        m_first.push_back(true);
    }
    void close(char c)
    {
        text += c;
        m_first.pop_back();
        if (text.size() >= kBlock) {
            blocks.push_back(std::move(text));
            text = std::string();
            text.reserve(kBlock + 4096);
        }
    }
    static constexpr std::size_t kBlock = 60 * 1024;
    void escape(const std::string &v);

    std::vector<bool> m_first;
    bool m_afterKey = false;
};

} // namespace bo
