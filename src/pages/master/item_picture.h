#pragma once

#include <QPixmap>
#include <QString>

class OverlayDialog;
class QWidget;

// An item's picture, read from the local file its path names ("-" or "" for none).
class ItemPicture
{
public:
    // The picture scaled to fit `size`, or the missing-picture icon when there is none or the
    // file cannot be read. Pictures read once are kept in the pixmap cache.
    static QPixmap thumbnail(const QString &path, QSize size);
    // The picture scaled to fit `size` at most (never enlarged), or a null pixmap when unreadable.
    static QPixmap fitted(const QString &path, QSize size);
    static QPixmap missing(QSize size);
    // Opens the picture on a card inside the window of `context` (a click beside it or Escape
    // closes it), the card at most `area` big. Opens nothing and gives nullptr when unreadable.
    static OverlayDialog *openPreview(const QString &path, QSize area, QWidget *context);
};
