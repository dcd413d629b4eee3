#pragma once

#include <QByteArray>
#include <limits>
#include <optional>

// The body of an answer sent with "Content-Encoding: gzip", decoded; nothing when the data is not
// exactly one whole gzip stream (cut short, corrupt, or followed by other bytes). Decoding stops
// as soon as the body passes `limit` bytes: what was decoded then is given, longer than `limit`.
std::optional<QByteArray> gunzip(const QByteArray &data, qint64 limit = std::numeric_limits<qint64>::max());
