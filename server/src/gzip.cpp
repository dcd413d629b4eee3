/*
 * Decides whether a client takes gzip, compresses answers and sets the headers that go with them.
 * An answer in res.body is handled whole by gzipLargeBody; an answer held as blocks is packed by
 * gzipBlocks and marked by markEncoding, which recognises compression from the first bytes, so no
 * separate flag has to travel with the blocks.
 */
#include "gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace bo
{

namespace
{
// Also lowers the case, so that "GZIP" and "Q=0" match the literals compared below.
std::string trimmed(std::string s)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// "q=0", "q=0.0", "q=0.000": the coding is refused.
bool refused(const std::string &parameters)
{
    std::istringstream in(parameters);
    std::string parameter;
    while (std::getline(in, parameter, ';')) {
        const std::string p = trimmed(parameter);
        // The search starts behind "q=": in "q=0.5" it finds the 5, so the coding is not refused.
        if (p.rfind("q=", 0) == 0) return p.find_first_not_of("0.", 2) == std::string::npos;
    }
    return false;
}
} // namespace

bool acceptsGzip(const httplib::Request &req)
{
    std::istringstream in(req.get_header_value("Accept-Encoding"));
    std::string item;
    while (std::getline(in, item, ',')) {
        const auto semicolon = item.find(';');
        const std::string coding = trimmed(item.substr(0, semicolon));
        if ((coding == "gzip" || coding == "x-gzip" || coding == "*") &&
            !refused(semicolon == std::string::npos ? "" : item.substr(semicolon + 1)))
            return true;
    }
    return false;
}

JsonBlocks gzipBlocks(const std::vector<std::string> &blocks)
{
    z_stream z{};
    // 15 + 16: the largest window, wrapped as gzip rather than zlib.
    if (deflateInit2(&z, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // Frees zlib's state on every way out, including the exceptions below.
    std::unique_ptr<z_stream, int (*)(z_stream *)> end(&z, deflateEnd);
    std::vector<std::string> out;
    std::string block;
    constexpr std::size_t kBlock = 64 * 1024;
    // One round more than there are blocks: the last has no input and only makes zlib write out
    // what it still holds.
    for (std::size_t i = 0; i <= blocks.size(); ++i) {
        const bool last = i == blocks.size();
        if (!last) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(blocks[i].data()));
            z.avail_in = static_cast<uInt>(blocks[i].size());
        }
        int rc = Z_OK;
        do {
            // A full block is handed over and an empty one started, so deflate always has room to
            // write.
            if (block.size() == kBlock) out.push_back(std::exchange(block, std::string()));
            const std::size_t used = block.size();
            block.resize(kBlock);
            z.next_out = reinterpret_cast<Bytef *>(block.data() + used);
            z.avail_out = static_cast<uInt>(kBlock - used);
            rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
            // Cuts the block back to the bytes really written; the next round goes on from there.
            block.resize(kBlock - z.avail_out);
        } while (last ? rc != Z_STREAM_END : z.avail_in > 0 || z.avail_out == 0);
    }
    out.push_back(std::move(block));
    return std::make_shared<const std::vector<std::string>>(std::move(out));
}

bool isGzip(const JsonBlocks &blocks)
{
    return !blocks->empty() && blocks->front().size() >= 2 && blocks->front()[0] == '\x1f' &&
           blocks->front()[1] == '\x8b';
}

std::size_t sizeOf(const JsonBlocks &blocks)
{
    std::size_t total = 0;
    for (const auto &b : *blocks)
        total += b.size();
    return total;
}

void markEncoding(httplib::Response &res, const JsonBlocks &blocks)
{
    const bool gzip = isGzip(blocks);
    if (gzip) res.set_header("Content-Encoding", "gzip");
    // A large plain answer is marked too, or a cache could hand one client's form to a client that
    // needs the other.
    if (gzip || sizeOf(blocks) > kGzipAbove) res.set_header("Vary", "Accept-Encoding");
}

void gzipLargeBody(const httplib::Request &req, httplib::Response &res)
{
    // An answer that already has an encoding is left alone, as it would otherwise be compressed
    // twice.
    if (res.body.size() <= kGzipAbove || res.has_header("Content-Encoding")) return;
    res.set_header("Vary", "Accept-Encoding");
    if (!acceptsGzip(req)) return;
    const JsonBlocks packed = gzipBlocks({res.body});
    res.body.clear();
    for (const auto &b : *packed)
        res.body += b;
    res.set_header("Content-Encoding", "gzip");
}

} // namespace bo
