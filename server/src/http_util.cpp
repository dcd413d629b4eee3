/*
 * Turns requests into checked values and results into answers. A body passes a cheap scan of its
 * shape before it is parsed; the field readers then fetch single values and report a missing or
 * wrong one through badRequest, which they count on not to return. The reply functions set status
 * and content type for text, JSON and answers kept in blocks. The rest formats and checks dates
 * and numbers for the routes.
 */
#include "http_util.h"

#include "gzip.h"
#include "json_out.h"
#include "server_config.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

namespace bo
{

namespace
{
// With the charset, cpp-httplib does not compress the answer itself (at its slower default level,
// and again for every request): gzip.h does, once per kept answer.
const char *const kJsonType = "application/json; charset=utf-8";
} // namespace

namespace
{
// A document is built only from a body of bounded shape: each nesting level costs the parser stack
// and each value some memory, many times the bytes that spell it.
constexpr int kMaxJsonDepth = 32;
constexpr std::size_t kMaxJsonValues = 200'000;

// Scans the text once without building anything. Brackets and commas inside strings are skipped,
// and whether the text is valid JSON is left to the parser.
void checkShape(std::string_view body)
{
    int depth = 0;
    std::size_t values = 0;
    bool inString = false;
    bool escaped = false;
    for (const char ch : body) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxJsonDepth)
                badRequest("Data JSON bertingkat terlalu dalam (lebih dari " + std::to_string(kMaxJsonDepth) +
                           " tingkat)");
            // The bracket stands for the first value and each comma for one more: [1,2,3] counts
            // three.
            ++values;
        } else if (ch == ']' || ch == '}') {
            --depth;
        } else if (ch == ',' && ++values > kMaxJsonValues) {
            badRequest("Data JSON berisi terlalu banyak nilai (lebih dari " + grouped(kMaxJsonValues) + ")");
        }
    }
}
} // namespace

json parseBody(const httplib::Request &req)
{
    // Has to run before the parser, whose use of stack and memory it limits.
    checkShape(req.body);
    // The false turns exceptions off: a bad text comes back as a discarded value, which the next
    // line reports.
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded()) badRequest("Format JSON tidak valid");
    return body;
}

json parseObject(const httplib::Request &req)
{
    json body = parseBody(req);
    if (!body.is_object()) badRequest("Isi permintaan harus berupa objek JSON");
    return body;
}

namespace
{
// Treats null like a missing key. The result refers into `j`, which must outlive it.
const json &field(const json &j, const char *key)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) badRequest(std::string("Kolom '") + key + "' wajib diisi");
    return *it;
}
} // namespace

std::string text(const json &j, const char *key)
{
    const json &v = field(j, key);
    if (!v.is_string()) badRequest(std::string("Kolom '") + key + "' harus berupa teks");
    return v.get<std::string>();
}

// The fallback covers only a missing or null field; a value of the wrong type is still refused.
std::string textOr(const json &j, const char *key, const std::string &fallback)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) badRequest(std::string("Kolom '") + key + "' harus berupa teks");
    return it->get<std::string>();
}

// Accepts 5 and 5.0, but neither 5.5 nor the text "5".
std::int64_t integer(const json &j, const char *key)
{
    const json &v = field(j, key);
    // Asked first, because the library's is_number_integer is true for unsigned values as well and
    // would let them past the range check.
    if (v.is_number_unsigned()) {
        // Above the signed range it would wrap into a negative number.
        const auto whole = v.get<std::uint64_t>();
        if (whole <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::int64_t(whole);
    } else if (v.is_number_integer()) {
        return v.get<std::int64_t>();
    } else if (v.is_number_float()) {
        // Only a whole number well inside the range converts: the conversion of a larger one is
        // undefined.
        const double d = v.get<double>();
        // The bound 9e18 lies a little below the largest 64-bit value, about 9.22e18, so the
        // conversion is defined.
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9e18)
            return static_cast<std::int64_t>(d);
    }
    badRequest(std::string("Kolom '") + key + "' harus berupa bilangan bulat");
}

std::int64_t integerOr(const json &j, const char *key, std::int64_t fallback)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return integer(j, key);
}

// Both ends belong to the range. `label` names the field in the range message; a missing or
// non-integer value is reported under its key.
std::int64_t integerIn(const json &j, const char *key, Range range, const std::string &label)
{
    const std::int64_t value = integer(j, key);
    if (value < range.min || value > range.max)
        badRequest(label + " harus di antara " + grouped(range.min) + " dan " + grouped(range.max));
    return value;
}

// The fallback is returned as it is, without the range check.
std::int64_t integerOrIn(const json &j, const char *key, std::int64_t fallback, Range range,
                         const std::string &label)
{
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    return integerIn(j, key, range, label);
}

double percentIn(const json &j, const char *key, const std::string &label)
{
    const double value = number(j, key);
    // The finite test is needed for text such as "nan", which `number` accepts and for which both
    // comparisons would be false.
    if (!std::isfinite(value) || value < 0 || value > 100) badRequest(label + " harus di antara 0 dan 100");
    return value;
}

std::string grouped(std::int64_t value)
{
    // The magnitude as unsigned: the negation of the lowest value does not fit a signed one.
    const std::uint64_t magnitude = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
    const std::string digits = std::to_string(magnitude);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever the digits still to come divide by three: 1234567 gets one before
        // the 2 and one before the 5, giving 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

// Takes a JSON number or a text holding one, such as "12.5".
double number(const json &j, const char *key)
{
    const json &v = field(j, key);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        try {
            std::size_t used = 0;
            const double d = std::stod(s, &used);
            // The whole text must be used, so "12abc" is refused. Text that stod throws on ends at
            // the same message below.
            if (used == s.size()) return d;
        } catch (const std::exception &) {
        }
    }
    badRequest(std::string("Kolom '") + key + "' harus berupa angka");
}

// The result refers into `j`; an empty list is accepted.
const json &array(const json &j, const char *key)
{
    const json &v = field(j, key);
    if (!v.is_array()) badRequest(std::string("Kolom '") + key + "' harus berupa daftar");
    return v;
}

// `required` asks only for the parameter's presence: one given without a value passes and returns
// empty text.
std::string query(const httplib::Request &req, const char *key, bool required)
{
    if (!req.has_param(key)) {
        if (required) badRequest(std::string("Parameter '") + key + "' wajib diisi");
        return {};
    }
    return req.get_param_value(key);
}

void replyJson(httplib::Response &res, int status, const json &body)
{
    res.status = status;
    // With `replace`, bytes that are not valid UTF-8 become the replacement character; by default
    // dump would throw on them.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType);
}

void replyRaw(httplib::Response &res, int status, std::string body)
{
    res.status = status;
    res.body = std::move(body);
    res.set_header("Content-Type", kJsonType);
}

void replyStream(httplib::Response &res, int status, JsonOut &&out)
{
    replyBlocks(res, status, std::move(out).finish());
}

void replyBlocks(httplib::Response &res, int status, JsonBlocks blocks)
{
    res.status = status;
    // Size and headers are taken first, because the blocks are moved into the provider below.
    const std::size_t total = sizeOf(blocks);
    markEncoding(res, blocks);
    // Offsets arrive in order; the provider keeps its place between calls.
    auto place = std::make_shared<std::pair<std::size_t, std::size_t>>(0, 0); // block, offset within it
    // The provider shares ownership of the blocks, so they stay alive until sending ends, even if
    // their other holders let go. `place` is shared too, so copies of the function go on from the
    // same position.
    res.set_content_provider(
        total, kJsonType,
        [blocks = std::move(blocks), place](std::size_t, std::size_t, httplib::DataSink &sink) {
            auto &[index, offset] = *place;
            if (index >= blocks->size()) return false;
            const std::string &block = (*blocks)[index];
            if (!sink.write(block.data() + offset, block.size() - offset)) return false;
            ++index;
            offset = 0;
            return true;
        });
}

void replyText(httplib::Response &res, int status, const std::string &body)
{
    res.status = status;
    res.set_content(body, "text/plain; charset=utf-8");
}

void replyMessage(httplib::Response &res, int status, const std::string &message)
{
    json body = json::object();
    body["message"] = message;
    replyJson(res, status, body);
}

namespace
{
std::string localFormatted(std::int64_t epochSeconds, const char *format)
{
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    // Fills a structure of this call's own, so threads formatting at the same time do not disturb
    // each other.
    localtime_r(&t, &tm);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}
} // namespace

std::string localDate(std::int64_t epochSeconds)
{
    return localFormatted(epochSeconds, "%Y-%m-%d");
}

std::string localTime(std::int64_t epochSeconds)
{
    return localFormatted(epochSeconds, "%H:%M:%S");
}

// `millis` is only printed, not derived from the seconds: isoUtc(0, 5) gives
// 1970-01-01T00:00:00.005Z.
std::string isoUtc(std::int64_t epochSeconds, int millis)
{
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, millis);
    return out;
}

bool isDate(const std::string &s)
{
    int y = 0, m = 0, d = 0;
    char extra = 0;
    // Exactly three matches means the three numbers used up the text; a fourth would be a
    // character left over.
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) != 3) return false;
    // The length alone would let "24-06-  17" through, as sscanf skips blanks before a number.
    if (s[4] != '-' || s[7] != '-') return false;
    using namespace std::chrono;
    // Checks against the calendar, so 2023-02-29 and a month 13 are refused.
    return year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

std::int64_t nowSeconds(const ServerConfig &config)
{
    // A configured clock replaces the system time, which lets a caller fix the date.
    if (config.clock) return config.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The spellings that stand for no filter, compared exactly: "semua" and "SEMUA" count, "Semua"
// does not.
bool isAll(const std::string &value)
{
    return value.empty() || value == "ALL" || value == "semua" || value == "SEMUA" || value == "-" ||
           value == "all";
}

} // namespace bo
