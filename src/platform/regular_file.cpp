#include "platform/regular_file.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maximumBytes)
{
#ifdef Q_OS_UNIX
    // The type is checked on the opened file itself, so it cannot change between check and read.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {
    };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maximumBytes) {
        ::close(descriptor);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
#else
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maximumBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
#endif
    // One byte more than allowed tells a file that grew past the limit since the check.
    QByteArray contents = file.read(maximumBytes + 1);
    if (contents.size() > maximumBytes) return std::nullopt;
    return contents;
}
