/*
 * Inflates a gzip body in 256 KiB steps and checks the limit between them, so the result exceeds
 * the limit by at most one step.
 */
#include "domain/client/gzip_body.h"

#include <zlib.h>

std::optional<QByteArray> gunzip(const QByteArray &data, qint64 limit)
{
    constexpr qsizetype kChunk = 256 * 1024;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt; // gzip framing only
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray decoded;
    int status = Z_OK;
    while (status == Z_OK && decoded.size() <= limit) {
        const qsizetype done = decoded.size();
        decoded.resize(done + kChunk);
        stream.next_out = reinterpret_cast<Bytef *>(decoded.data() + done);
        stream.avail_out = uInt(kChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        // Trims the unused end of the chunk, so size() counts decoded bytes only and the next pass
        // appends right after them.
        decoded.resize(done + kChunk - qsizetype(stream.avail_out));
        // Z_BUF_ERROR: no progress possible, the input ended before the stream did.
    }
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    // Tested before whole, because stopping at the limit usually leaves the stream unfinished.
    if (decoded.size() > limit) return decoded;
    if (!whole) return std::nullopt;
    return decoded;
}
