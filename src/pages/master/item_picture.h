#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <optional>

class QWidget;

// Items' pictures, read from the local files their paths name ("-" or "" for none). A file is read
// on a worker, only when it is a regular file of at most maximumFileBytes, and what was read is
// kept for every page: a path naming a FIFO, a device or a huge file never holds up the window,
// and a page shown again does not read its pictures again.
class ItemPicture : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 maximumFileBytes = 32 * 1024 * 1024;

    // The one set of pictures the pages share (made on first use, on the UI thread).
    static ItemPicture &shared();

    // The picture scaled to fit `size` (never enlarged), a null pixmap when there is none or it
    // cannot be read, or nothing while it is being read: reading starts, and `ready` follows.
    std::optional<QPixmap> fitted(const QString &path, QSize size);
    // For a table cell: the picture, the missing-picture icon, or an empty pixmap while it is read.
    QPixmap thumbnail(const QString &path, QSize size);
    static QPixmap missing(QSize size);
    // Opens the picture on a card inside the window of `context` (a click beside it or Escape
    // closes it), the card at most `area` big, once the picture has been read. Opens nothing when
    // it cannot be read.
    static void openPreview(const QString &path, QSize area, QWidget *context);

signals:
    // A picture of `path` has been read (or found unreadable) and is now in the cache.
    void ready(const QString &path);

private:
    ItemPicture() = default;
    static QImage read(const QString &path, QSize size);

    QCache<QString, QImage> m_cache{64 * 1024}; // cost in KiB
    QSet<QString> m_reading;
};
