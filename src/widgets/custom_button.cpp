/*
 * Paints a QPushButton entirely by itself, leaving clicks, focus and the pressed state to the base
 * class. The constructor fixes the size in ScreenUtil units, and paintEvent() reads the button's
 * current state on each repaint.
 */
#include "widgets/custom_button.h"

#include "platform/screen_util.h"
#include "utility/constant.h"

#include <QPainter>

const QColor CustomButton::rippleColour = QColor(0xFF, 0xE6, 0xDA);

CustomButton::CustomButton(const QString &caption, const QColor &colour, QWidget *parent)
    : QPushButton(caption, parent), m_colour(colour)
{
    setObjectName(QStringLiteral("customButton"));
    setFont(Constant::normal());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // the focus highlight is for keyboard users
    setFixedHeight(qRound(ScreenUtil::h(18)));
    // Sets the default width; a caller may replace it later.
    setButtonWidth(std::nullopt);
}

void CustomButton::setButtonWidth(std::optional<double> width)
{
    setFixedWidth(qRound(width.value_or(ScreenUtil::w(60))));
}

// The order is the stacking: fill, ripple, focus ring, then icon and caption on top. The base
// paintEvent() is not called, so the style draws nothing.
void CustomButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? m_colour : m_colour.lighter(130));
    painter.drawRoundedRect(rect(), 5, 5);
    if (isDown()) {
        // A copy, since the shared constant must keep its full opacity.
        QColor ripple = rippleColour;
        ripple.setAlphaF(0.45);
        painter.setBrush(ripple);
        painter.drawRoundedRect(rect(), 5, 5);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
        // Inset by the pen width so the ring is not cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        icon().paint(&painter, target);
    }
    if (!text().isEmpty()) {
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}
