/*
 * Reads item pictures on worker threads and keeps the scaled results in a cache shared by the
 * pages. A request is answered from the cache, or starts one read and returns nothing; when the
 * read ends, the result is stored and `ready` tells callers to ask again. The cache and the set of
 * running reads are touched only outside the worker function, so they need no lock. The preview
 * uses the same path and opens its card once the picture is there.
 */
#include "pages/master/item_picture.h"

#include "platform/regular_file.h"
#include "widgets/kit_icon.h"
#include "widgets/overlay_dialog.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtConcurrentRun>
#include <algorithm>

namespace
{
const QColor missingColour(0x9E, 0x9E, 0x9E);

bool noPicture(const QString &path)
{
    return path.isEmpty() || path == QStringLiteral("-");
}

// The size is part of the key, so a thumbnail and a preview of one file are kept apart, as in
// "24x24:" followed by the path. Appending the path last keeps percent signs in it from being
// taken as placeholders.
QString cacheKey(const QString &path, QSize size)
{
    return QStringLiteral("%1x%2:").arg(size.width()).arg(size.height()) + path;
}
} // namespace

ItemPicture &ItemPicture::shared()
{
    static ItemPicture *pictures = new ItemPicture;
    return *pictures;
}

// Runs on a worker, so it touches no member and returns a QImage, not a QPixmap. A refused or
// undecodable file gives a null image.
QImage ItemPicture::read(const QString &path, QSize size)
{
    const std::optional<QByteArray> contents = readRegularFile(path, maximumFileBytes);
    if (!contents) return {};
    QBuffer buffer;
    buffer.setData(*contents);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size can be asked before decoding. A photo of 4000 by 3000 asked for at 24 by 24 is
    // decoded to 24 by 18; a smaller one keeps its size.
    const QSize original = reader.size();
    // Decoding at the shown size keeps big photos cheap.
    if (original.isValid() && (original.width() > size.width() || original.height() > size.height()))
        reader.setScaledSize(original.scaled(size, Qt::KeepAspectRatio));
    return reader.read();
}

std::optional<QPixmap> ItemPicture::fitted(const QString &path, QSize size)
{
    if (noPicture(path)) return QPixmap();
    const QString key = cacheKey(path, size);
    // Null images are cached as well, so an unreadable file is not tried again while its entry
    // lasts.
    if (const QImage *image = m_cache.object(key)) return QPixmap::fromImage(*image);
    if (m_reading.contains(key)) return std::nullopt;

    m_reading.insert(key);
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, key, path] {
        auto *image = new QImage(watcher->result());
        // The cache owns the image. A null image has no bytes, so the cost is raised to 1. Storing
        // it and clearing the key must come before `ready`, as receivers call fitted() again at
        // once.
        m_cache.insert(key, image, std::max<qsizetype>(1, image->sizeInBytes() / 1024));
        m_reading.remove(key);
        watcher->deleteLater();
        emit ready(path);
    });
    watcher->setFuture(QtConcurrent::run(&ItemPicture::read, path, size));
    return std::nullopt;
}

QPixmap ItemPicture::thumbnail(const QString &path, QSize size)
{
    const std::optional<QPixmap> picture = fitted(path, size);
    if (!picture) return {};
    return picture->isNull() ? missing(size) : *picture;
}

QPixmap ItemPicture::missing(QSize size)
{
    return KitIcon::imageNotSupported(missingColour).pixmap(size);
}

void ItemPicture::openPreview(const QString &path, QSize area, QWidget *context)
{
    auto *dialog = new OverlayDialog(context);
    dialog->setObjectName(QStringLiteral("itemPicturePreview"));
    const QMargins margins = dialog->cardLayout()->contentsMargins();
    // The card's margins come off both limits, and the result is at least 1 by 1: an area of 800
    // by 560 with margins of 20 leaves 760 by 520.
    const QSize size = area.shrunkBy(margins).boundedTo(dialog->size().shrunkBy(margins)).expandedTo({1, 1});
    const QPointer<OverlayDialog> waiting(dialog);
    // Returns true when there is nothing left to wait for: the dialog is gone, was dropped, or has
    // opened. False means the picture is still being read.
    const auto show = [waiting, path, size]() -> bool {
        if (!waiting) return true;
        const std::optional<QPixmap> picture = shared().fitted(path, size);
        if (!picture) return false;
        if (picture->isNull()) {
            waiting->deleteLater();
            return true;
        }
        auto *view = new QLabel(waiting->card());
        view->setAlignment(Qt::AlignCenter);
        view->setPixmap(*picture);
        waiting->cardLayout()->addWidget(view);
        waiting->open();
        return true;
    };
    if (show()) return;
    connect(&shared(), &ItemPicture::ready, dialog, [show, dialog, path](const QString &read) {
        // `ready` also comes for other sizes of the same path; show() then returns false and the
        // connection stays.
        if (read == path && show()) disconnect(&shared(), &ItemPicture::ready, dialog, nullptr);
    });
}
