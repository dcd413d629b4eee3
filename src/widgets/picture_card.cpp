/*
 * Draws a button as a rounded card with a picture and caption, leaving the pressed state and
 * clicked() to QAbstractButton. Focus and press change the border and fill at the next paint.
 */
#include "widgets/picture_card.h"

#include "core/theme.h"

#include <QKeyEvent>
#include <QPainter>

PictureCard::PictureCard(const QString &picture, const QString &caption, QSize size, int pictureSide,
                         QWidget *parent)
    : QAbstractButton(parent), m_picture(picture), m_pictureSide(pictureSide)
{
    setText(caption);
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureCard::keyPressEvent(QKeyEvent *event)
{
    // Space is left to the base class, which handles it as a button press.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PictureCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The inset keeps the 2-pixel focus border, centred on the outline, from being clipped at the
    // widget's edge.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(hasFocus() ? QPen(Theme::primary(), 2) : QPen(QColor(0, 0, 0, 30), 1));
    painter.setBrush(isDown() ? Theme::primary(50) : QColor(Qt::white));
    painter.drawRoundedRect(card, 8, 8);

    const int captionHeight = fontMetrics().height() * 2;
    // Picture and two caption lines are centred together: height 120, picture 70 and line height
    // 15 give (120 - 70 - 30) / 2 = 10.
    const int top = (height() - m_pictureSide - captionHeight) / 2;
    const QRect pictureArea((width() - m_pictureSide) / 2, top, m_pictureSide, m_pictureSide);
    if (!m_picture.isNull())
        painter.drawPixmap(
            pictureArea, m_picture.scaled(pictureArea.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.setPen(Qt::black);
    painter.setFont(font());
    painter.drawText(QRect(4, pictureArea.bottom() + 4, width() - 8, captionHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}
