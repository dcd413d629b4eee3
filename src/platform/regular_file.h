#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The contents of the file at `path` when it is a regular file (after following links) of at most
// `maximumBytes`; nothing for anything else. A FIFO, a socket or a device is never waited on: the
// file is opened without blocking and checked before a byte is read.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maximumBytes);
