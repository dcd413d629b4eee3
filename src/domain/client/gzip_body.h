#pragma once

#include <QByteArray>
#include <optional>

// The body of an answer sent with "Content-Encoding: gzip", decoded; nothing when the data is not
// exactly one whole gzip stream (cut short, corrupt, or followed by other bytes).
std::optional<QByteArray> gunzip(const QByteArray &data);
