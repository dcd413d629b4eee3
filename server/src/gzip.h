#pragma once
// Large answers go gzip-compressed to clients that accept it: the item list of a big shop is
// 20 MB of JSON, about 3 MB compressed, and a shop's Wi-Fi carries it several times faster so.
#include "json_out.h"

#include <httplib.h>

#include <cstddef>

namespace bo
{

// Answers up to this size go as they are: compressing them saves less than it costs.
constexpr std::size_t kGzipAbove = 64 * 1024;

// The request's Accept-Encoding names gzip (or "*") without q=0.
bool acceptsGzip(const httplib::Request &req);
// The blocks as one gzip stream at zlib level 1 (the fastest), again in blocks.
JsonBlocks gzipBlocks(const std::vector<std::string> &blocks);
// A gzip stream begins with the bytes 1f 8b; a JSON text never begins with 1f.
bool isGzip(const JsonBlocks &blocks);
std::size_t sizeOf(const JsonBlocks &blocks);
// Compresses an answer held in res.body when the request accepts gzip and it is large; marks every
// large answer as depending on Accept-Encoding.
void gzipLargeBody(const httplib::Request &req, httplib::Response &res);
// The headers of an answer sent as `blocks`.
void markEncoding(httplib::Response &res, const JsonBlocks &blocks);

} // namespace bo
