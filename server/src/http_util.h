#pragma once
// What every handler shares: the failure type, JSON reading with 400s for bad input, replies,
// shop-local dates and the handler context.

#include "json_out.h"
#include "sessions.h"
#include "store.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace bo
{

struct ServerConfig;

using json = nlohmann::ordered_json;

// A failure answered with its status and {"message": ...}.
class HttpError : public std::runtime_error
{
public:
    HttpError(int status, const std::string &message) : std::runtime_error(message), status(status) {}
    int status;
};

[[noreturn]] inline void badRequest(const std::string &message)
{
    throw HttpError(400, message);
}
[[noreturn]] inline void notFound(const std::string &message)
{
    throw HttpError(404, message);
}

struct Ctx {
    const httplib::Request &req;
    httplib::Response &res;
    Store &db;
    SessionStore &sessions;
    const ServerConfig &config;
    std::string userId; // the caller of an api/v1 request
};

json parseBody(const httplib::Request &req);                                     // 400 on malformed JSON
json parseObject(const httplib::Request &req);                                   // also 400 unless an object
std::string text(const json &j, const char *key);                                // required text
std::string textOr(const json &j, const char *key, const std::string &fallback); // null/missing -> fallback
std::int64_t integer(const json &j, const char *key);                            // required whole number
std::int64_t integerOr(const json &j, const char *key, std::int64_t fallback);

// What a shop's numbers may be. Kept far inside the 64-bit range, so that no sum or product of
// them that a booking or a report makes can overflow.
struct Range {
    std::int64_t min;
    std::int64_t max;
};
inline constexpr Range kLineQuantity{1, 99'999}; // one line of a movement or a promotion
inline constexpr Range kQuantity{0, 99'999};     // a counted quantity, a quota
inline constexpr Range kMoney{0, 1'000'000'000'000};
inline constexpr Range kStock{-1'000'000'000'000, 1'000'000'000'000}; // sold below zero is allowed

// A whole number within `range`; else a 400 naming `label` and the range ("1.000").
std::int64_t integerIn(const json &j, const char *key, Range range, const std::string &label);
std::int64_t integerOrIn(const json &j, const char *key, std::int64_t fallback, Range range,
                         const std::string &label);
// A finite percentage from 0 to 100.
double percentIn(const json &j, const char *key, const std::string &label);
std::string grouped(std::int64_t value);           // 1234567 -> "1.234.567"
double number(const json &j, const char *key);     // a number or a text holding one
const json &array(const json &j, const char *key); // required array
std::string query(const httplib::Request &req, const char *key, bool required = true);

void replyJson(httplib::Response &res, int status, const json &body);
void replyRaw(httplib::Response &res, int status, std::string body);     // a JSON text built elsewhere
void replyStream(httplib::Response &res, int status, JsonOut &&out);     // streamed from its blocks
void replyBlocks(httplib::Response &res, int status, JsonBlocks blocks); // gzip blocks go marked so
void replyText(httplib::Response &res, int status, const std::string &body);
void replyMessage(httplib::Response &res, int status, const std::string &message);

// Shop-local calendar.
std::string localDate(std::int64_t epochSeconds);              // yyyy-MM-dd
std::string localTime(std::int64_t epochSeconds);              // HH:mm:ss
std::string isoUtc(std::int64_t epochSeconds, int millis = 0); // yyyy-MM-ddTHH:mm:ss.mmmZ
bool isDate(const std::string &s);                             // yyyy-MM-dd and a real date
std::int64_t nowSeconds(const ServerConfig &config);

// "ALL", "semua", "SEMUA", "-" and "" stand for no filter.
bool isAll(const std::string &value);

} // namespace bo
