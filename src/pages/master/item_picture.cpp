#include "pages/master/item_picture.h"

#include "widgets/kit_icon.h"
#include "widgets/overlay_dialog.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmapCache>
#include <QVBoxLayout>

namespace
{
const QColor missingColour(0x9E, 0x9E, 0x9E);
}

QPixmap ItemPicture::fitted(const QString &path, QSize size)
{
    if (path.isEmpty() || path == QStringLiteral("-")) return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // Decoding at the shown size keeps big photos cheap.
    if (original.isValid() && (original.width() > size.width() || original.height() > size.height()))
        reader.setScaledSize(original.scaled(size, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

QPixmap ItemPicture::thumbnail(const QString &path, QSize size)
{
    const QString key = QStringLiteral("item-picture:%1x%2:").arg(size.width()).arg(size.height()) + path;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    picture = fitted(path, size);
    if (picture.isNull()) return missing(size);
    QPixmapCache::insert(key, picture);
    return picture;
}

QPixmap ItemPicture::missing(QSize size)
{
    return KitIcon::imageNotSupported(missingColour).pixmap(size);
}

OverlayDialog *ItemPicture::openPreview(const QString &path, QSize area, QWidget *context)
{
    auto *dialog = new OverlayDialog(context);
    dialog->setObjectName(QStringLiteral("itemPicturePreview"));
    const QMargins margins = dialog->cardLayout()->contentsMargins();
    const QPixmap picture =
        fitted(path, area.shrunkBy(margins).boundedTo(dialog->size().shrunkBy(margins)).expandedTo({1, 1}));
    if (picture.isNull()) {
        delete dialog;
        return nullptr;
    }
    auto *view = new QLabel(dialog->card());
    view->setAlignment(Qt::AlignCenter);
    view->setPixmap(picture);
    dialog->cardLayout()->addWidget(view);
    dialog->open();
    return dialog;
}
