/*
 * Draws each icon from vector shapes in one colour and returns it as a QIcon with a single pixmap.
 * The public functions pass their drawing to drawn(), which prepares a transparent canvas and a
 * painter scaled to the icon grid. That painter starts with no pen and a filled brush, so solid
 * shapes need no setup, while outlines clear the brush and take a pen from strokeOf(). Icons that
 * mix both must switch pen and brush in between. The colour is fixed in the pixels, so another
 * colour needs another call.
 */
#include "widgets/kit_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace
{

// Sets both the pixmap's size and the scale, so a change alters the sharpness and no coordinates.
constexpr int canvas = 48;

// Draws on a 24 x 24 grid (the usual icon grid), rendered at twice that size.
QIcon drawn(const QColor &colour, const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(canvas, canvas);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The factor is 48 / 24.0 = 2, so the grid's centre (12, 12) lands on pixel (24, 24).
    painter.scale(canvas / 24.0, canvas / 24.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    draw(painter);
    // Ended by hand, because the painter would otherwise still be active on the pixmap when the
    // icon copies it.
    painter.end();
    return QIcon(pixmap);
}

// Round caps reach half the width past each end, so a line of width 2 from 14 to 21 covers 13 to
// 22. Leave that margin at the canvas edge.
QPen strokeOf(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QIcon KitIcon::search(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(strokeOf(colour, 2.2));
        p.drawEllipse(QPointF(9.5, 9.5), 5.5, 5.5);
        // The ring crosses the diagonal at about 9.5 + 5.5 * 0.71 = 13.4, so a handle from 14
        // joins it without a gap.
        p.setPen(strokeOf(colour, 2.8));
        p.drawLine(QPointF(14, 14), QPointF(20, 20));
    });
}

QIcon KitIcon::calendar(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(strokeOf(colour, 2));
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(QPointF(8, 2.5), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 2.5), QPointF(16, 6.5));
        // Back to solid filling for the header band, which spans the frame's full width, and the
        // day mark.
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(3.5, 5, 17, 4));
        p.drawRect(QRectF(12.5, 13, 5, 5));
    });
}

QIcon KitIcon::deleteForever(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        // Bin with a cross on it, lid and handle above.
        QPainterPath bin;
        bin.addRoundedRect(QRectF(6, 7, 12, 14), 1.5, 1.5);
        QPainterPath cross;
        cross.moveTo(9.2, 10.8);
        cross.lineTo(14.8, 16.4);
        cross.moveTo(14.8, 10.8);
        cross.lineTo(9.2, 16.4);
        // Only areas can be subtracted, so the cross's open lines are first widened into an
        // outline. Cutting that from the bin leaves the cross transparent, showing whatever lies
        // behind the icon.
        QPainterPathStroker stroker;
        stroker.setWidth(1.8);
        stroker.setCapStyle(Qt::RoundCap);
        p.drawPath(bin.subtracted(stroker.createStroke(cross)));
        p.drawRect(QRectF(5, 4, 14, 2));
        p.drawRect(QRectF(9.5, 2.5, 5, 2));
    });
}

QIcon KitIcon::arrowDropDown(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        p.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 15)}));
    });
}

QIcon KitIcon::add(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        // Both bars are centred on 12, as 11 + 1 and 5 + 7. At twice the size their edges fall on
        // whole pixels and stay sharp.
        p.drawRect(QRectF(11, 5, 2, 14));
        p.drawRect(QRectF(5, 11, 14, 2));
    });
}

QIcon KitIcon::addCard(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        // A card with a stripe, and a plus at its lower right corner.
        p.setBrush(Qt::NoBrush);
        p.setPen(strokeOf(colour, 1.8));
        p.drawRoundedRect(QRectF(2.5, 5, 15, 11), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(QRectF(2.5, 7.5, 15, 2.2));
        // The plus is centred on (19, 17.5) with arms of 3.5. With its round cap the right arm
        // ends at 22.5 + 1 = 23.5, just inside the grid.
        p.setPen(strokeOf(colour, 2));
        p.drawLine(QPointF(19, 14), QPointF(19, 21));
        p.drawLine(QPointF(15.5, 17.5), QPointF(22.5, 17.5));
    });
}

QIcon KitIcon::chevronLeft(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(strokeOf(colour, 2.4));
        p.drawPolyline(QPolygonF({QPointF(15, 5.5), QPointF(8.5, 12), QPointF(15, 18.5)}));
    });
}

QIcon KitIcon::chevronRight(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(strokeOf(colour, 2.4));
        // Mirrors chevronLeft() about x = 12: 15 becomes 9 and 8.5 becomes 15.5. Change both
        // together to keep them a matching pair.
        p.drawPolyline(QPolygonF({QPointF(9, 5.5), QPointF(15.5, 12), QPointF(9, 18.5)}));
    });
}

QIcon KitIcon::imageNotSupported(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        p.setBrush(Qt::NoBrush);
        p.setPen(strokeOf(colour, 2));
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QPainterPath hills;
        hills.moveTo(6, 18);
        hills.lineTo(10, 12.5);
        hills.lineTo(13, 16);
        hills.lineTo(15, 13.5);
        hills.lineTo(18, 18);
        hills.closeSubpath();
        p.drawPath(hills);
        // The stroke comes last to lie over the frame and hills, and runs a little past the
        // frame's corners.
        p.setPen(strokeOf(colour, 2));
        p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
    });
}

QIcon KitIcon::edit(const QColor &colour)
{
    return drawn(colour, [&](QPainter &p) {
        // Pencil lying from bottom left to top right: tip, body, eraser cap.
        p.drawPolygon(QPolygonF({QPointF(3, 21), QPointF(4, 16.5), QPointF(7.5, 20)}));
        // Facing edges of the three pieces are parallel and one unit apart each way, as (4, 16.5)
        // and (5, 15.5), which leaves a thin clear gap between them.
        p.drawPolygon(QPolygonF({QPointF(5, 15.5), QPointF(15.5, 5), QPointF(19, 8.5), QPointF(8.5, 19)}));
        p.drawPolygon(QPolygonF({QPointF(16.5, 4), QPointF(18, 2.5), QPointF(21.5, 6), QPointF(20, 7.5)}));
    });
}
