/*
 * Compresses a string in memory into one gzip stream with zlib.
 */
#include "support/gzip_data.h"

#include <zlib.h>

std::string testsupport::gzipped(const std::string &data)
{
    z_stream stream{};
    // Adding 16 to the window bits selects the gzip wrapper instead of zlib's.
    deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case, so one deflate call can finish.
    std::string out(deflateBound(&stream, uLong(data.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
