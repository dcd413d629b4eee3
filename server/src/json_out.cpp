/*
 * Appends fractions and quoted strings to the writer's current block; neither starts a new block,
 * which is left to close().
 */
#include "json_out.h"

#include <cmath>
#include <cstdio>

namespace bo
{

JsonOut &JsonOut::value(double v)
{
    separate();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(v)) {
        text += "null";
        return *this;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v);
    std::string s = buffer;
    // A whole number prints without a point, so 3 becomes "3.0" and still reads as a fraction;
    // 1e20 prints as "1e+20" and stays as it is.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    text += s;
    return *this;
}

// Bytes from 0x80 up pass unchanged, so UTF-8 text survives. For a"b the loop copies a, writes \"
// and moves `plain` to b, which the final append copies.
void JsonOut::escape(const std::string &v)
{
    text += '"';
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < v.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        text.append(v, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '"':
            text += "\\\"";
            break;
        case '\\':
            text += "\\\\";
            break;
        case '\n':
            text += "\\n";
            break;
        case '\r':
            text += "\\r";
            break;
        case '\t':
            text += "\\t";
            break;
        default: {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            text += buffer;
        }
        }
    }
    text.append(v, plain, std::string::npos);
    text += '"';
}

} // namespace bo
