// Draws the flat pictures in assets/ (256 x 256 PNG, transparent background).
// Build and run from the repository root:
//   g++ -std=c++20 -fPIC tools/make_pictures.cpp -o /tmp/make_pictures $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_pictures assets
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace
{

const QColor ink(0x37, 0x47, 0x4F);
const QColor orange(0xF1, 0x88, 0x01);
const QColor cream(0xFF, 0xF3, 0xE0);
const QColor cardboard(0xD9, 0xA9, 0x6C);
const QColor cardboardDark(0xB0, 0x7D, 0x45);
const QColor green(0x04, 0xC3, 0x5C);
const QColor red(0xFE, 0x68, 0x62);
const QColor blue(0x1E, 0x88, 0xE5);
const QColor steel(0x78, 0x90, 0x9C);

// The stroke is centred on the path, so the default width adds 3 pixels outside a shape; callers
// leave room for that at the image edge.
QPen outline(double width = 6)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// All positions are fractions of `r`, so one drawing serves both the large shop and the small
// ones, while the outline keeps its width. The walls are painted first because the awning, window
// and door lie over them.
void shop(QPainter &p, QRectF r)
{
    const double w = r.width(), h = r.height();
    p.setPen(outline());
    p.setBrush(cream);
    p.drawRect(QRectF(r.left() + w * 0.08, r.top() + h * 0.32, w * 0.84, h * 0.66));
    // striped awning
    const int stripes = 5;
    const double sw = w / stripes;
    for (int i = 0; i < stripes; ++i) {
        QPainterPath scallop;
        const double x = r.left() + i * sw;
        scallop.moveTo(x, r.top() + h * 0.12);
        scallop.lineTo(x + sw, r.top() + h * 0.12);
        scallop.lineTo(x + sw, r.top() + h * 0.32);
        // The arc's box is centred on the awning's lower edge at 0.32 h. Starting at the right and
        // sweeping -180 degrees goes clockwise through the bottom, so each stripe bulges down to
        // 0.42 h. With the 200-high shop at y = 28, that is y = 112.
        scallop.arcTo(QRectF(x, r.top() + h * 0.22, sw, h * 0.2), 0, -180);
        scallop.closeSubpath();
        // Even stripes are orange, so with five stripes both ends of the awning are coloured.
        p.setBrush(i % 2 ? QColor(Qt::white) : orange);
        p.drawPath(scallop);
    }
    p.setBrush(QColor(0x90, 0xCA, 0xF9));
    p.drawRect(QRectF(r.left() + w * 0.18, r.top() + h * 0.5, w * 0.32, h * 0.22)); // window
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    p.drawRect(QRectF(r.left() + w * 0.58, r.top() + h * 0.5, w * 0.24, h * 0.48)); // door
}

void box(QPainter &p, QRectF r, bool damaged)
{
    p.setPen(outline());
    p.setBrush(cardboard);
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(cardboardDark);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF5, 0xE6, 0xC8));
    // Starts 3 pixels down, half the outline's width, so the strip does not cover the box's top
    // edge.
    p.drawRect(QRectF(r.center().x() - r.width() * 0.08, r.top() + 3, r.width() * 0.16, r.height() * 0.5));
    if (damaged) {
        QPainterPath crack;
        crack.moveTo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.45);
        crack.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.62);
        crack.lineTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.75);
        crack.lineTo(r.left() + r.width() * 0.5, r.top() + r.height() * 0.92);
        p.setPen(outline(5));
        // The crack is an open path, and a brush left set would fill the area between its ends.
        p.setBrush(Qt::NoBrush);
        p.drawPath(crack);
    }
}

// The two points must be more than 26 apart: the shaft stops that far short of the tip, and its
// end is found by dividing by the length. From (40, 122) to (112, 80) the length is about 83, so
// the shaft covers roughly the first 69 percent.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    const QLineF line(from, to);
    const double head = 26;
    QLineF shaft(from, line.pointAt(1 - head / line.length()));
    p.setPen(QPen(colour, 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(shaft);
    // Runs backwards from the tip, so turning it 32 degrees either way gives the two rear corners.
    // At length 32 they lie about 27 behind the tip, which just covers the shaft's end, and about
    // 17 to each side, wider than the 14-pixel shaft.
    QLineF side = QLineF(to, from);
    side.setLength(head + 6);
    QLineF left = side, right = side;
    left.setAngle(side.angle() + 32);
    right.setAngle(side.angle() - 32);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, left.p2(), right.p2()}));
}

void badge(QPainter &p, QPointF centre, const QColor &colour, bool plus)
{
    p.setPen(QPen(Qt::white, 5));
    p.setBrush(colour);
    p.drawEllipse(centre, 26, 26);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-12, 0), centre + QPointF(12, 0));
    // Without the upright stroke the sign reads as a minus.
    if (plus) p.drawLine(centre + QPointF(0, -12), centre + QPointF(0, 12));
}

// Built from the body up: a tapering body, a lid across the full width, then a handle on top. The
// body starts at 0.2 of the height, exactly where the lid ends.
void bin(QPainter &p, QRectF r)
{
    p.setPen(outline());
    p.setBrush(steel);
    QPainterPath body;
    body.moveTo(r.left() + r.width() * 0.08, r.top() + r.height() * 0.2);
    body.lineTo(r.right() - r.width() * 0.08, r.top() + r.height() * 0.2);
    body.lineTo(r.right() - r.width() * 0.18, r.bottom());
    body.lineTo(r.left() + r.width() * 0.18, r.bottom());
    body.closeSubpath();
    p.drawPath(body);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.08, r.width(), r.height() * 0.12), 4, 4);
    p.drawRect(QRectF(r.center().x() - r.width() * 0.14, r.top(), r.width() * 0.28, r.height() * 0.08));
    // The grooves sit evenly around the middle and reuse the outline pen set at the start.
    for (double f : {0.36, 0.5, 0.64})
        p.drawLine(QPointF(r.left() + r.width() * f, r.top() + r.height() * 0.32),
                   QPointF(r.left() + r.width() * f, r.bottom() - r.height() * 0.1));
}

// Gives each picture its own image and painter, so pens, brushes and rotations set by one `draw`
// cannot reach the next. The folder must already exist, as QImage does not create it.
void save(const QString &folder, const QString &name, const std::function<void(QPainter &)> &draw)
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // Painting is finished before the image is written.
    p.end();
    image.save(folder + "/" + name);
}

} // namespace

int main(int argc, char **argv)
{
    // Must exist before any text is drawn, because Qt's font handling depends on it.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? argv[1] : "assets";

    save(folder, "not_found.png", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xEC, 0xEF, 0xF1));
        p.drawEllipse(QRectF(8, 8, 240, 240));
        p.setPen(QPen(QColor(0x90, 0xA4, 0xAE), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(62, 74, 132, 108), 10, 10);
        p.setBrush(QColor(0xB0, 0xBE, 0xC5));
        p.drawEllipse(QPointF(100, 108), 12, 12);
        p.drawPolygon(QPolygonF(
            {QPointF(72, 172), QPointF(112, 128), QPointF(136, 152), QPointF(156, 134), QPointF(184, 172)}));
        // Drawn last so that the stroke crosses the whole picture.
        p.setPen(QPen(red, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(58, 58), QPointF(198, 198));
    });
    save(folder, "toko.png", [](QPainter &p) { shop(p, QRectF(20, 28, 216, 200)); });
    save(folder, "return.png", [](QPainter &p) {
        box(p, QRectF(46, 96, 164, 130), true);
        QPainterPath turn;
        // Moves to the arc's start first; otherwise arcTo would join it with a line from the
        // path's origin.
        turn.arcMoveTo(QRectF(70, 18, 116, 100), 0);
        turn.arcTo(QRectF(70, 18, 116, 100), 0, 185);
        p.setPen(QPen(red, 12, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(turn);
        // The arc ends near (70, 72), so this short arrow overlaps it and carries the turn down to
        // the box's top edge at y = 96.
        arrow(p, QPointF(70, 60), QPointF(74, 96), red);
    });
    save(folder, "tambah_ke_toko.png", [](QPainter &p) {
        shop(p, QRectF(110, 60, 140, 150));
        box(p, QRectF(8, 140, 86, 72), false);
        arrow(p, QPointF(40, 122), QPointF(112, 80), green);
        badge(p, QPointF(44, 52), green, true);
    });
    save(folder, "toko_ke_return.png", [](QPainter &p) {
        shop(p, QRectF(6, 60, 140, 150));
        box(p, QRectF(162, 140, 86, 72), true);
        arrow(p, QPointF(140, 66), QPointF(206, 124), red);
    });
    // Same layout as "tambah_ke_toko.png", but with a cracked box, a blue arrow and no badge.
    save(folder, "return_ke_toko.png", [](QPainter &p) {
        shop(p, QRectF(110, 60, 140, 150));
        box(p, QRectF(8, 140, 86, 72), true);
        arrow(p, QPointF(40, 122), QPointF(112, 80), blue);
    });
    save(folder, "waste-item.png", [](QPainter &p) {
        bin(p, QRectF(58, 96, 140, 150));
        // The saved state keeps the shift and tilt to the box alone, so the badge is placed in
        // plain image coordinates again.
        p.save();
        p.translate(128, 58);
        p.rotate(-14);
        // Coordinates are relative to the pivot at (128, 58). After the tilt the lowest corner
        // lands near y = 95, just above the bin's top at 96.
        box(p, QRectF(-42, -36, 84, 64), true);
        p.restore();
        badge(p, QPointF(214, 110), red, false);
    });
    save(folder, "promo-barang.png", [](QPainter &p) {
        p.setPen(outline());
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawRect(QRectF(50, 112, 156, 120));
        p.drawRect(QRectF(38, 82, 180, 38));
        p.setBrush(QColor(0xFF, 0xCA, 0x28));
        p.drawRect(QRectF(116, 82, 24, 150));
        QPainterPath bow;
        bow.moveTo(128, 82);
        bow.cubicTo(80, 20, 60, 80, 128, 82);
        // The second loop mirrors the first about x = 128, the middle of the ribbon: 80 becomes
        // 176 and 60 becomes 196.
        bow.moveTo(128, 82);
        bow.cubicTo(176, 20, 196, 80, 128, 82);
        p.drawPath(bow);
    });
    save(folder, "promo-potongan.png", [](QPainter &p) {
        p.translate(128, 128);
        p.rotate(-30);
        QPainterPath tag;
        tag.moveTo(-100, -30);
        tag.lineTo(-100, 30);
        tag.lineTo(40, 62);
        tag.lineTo(100, 62);
        tag.lineTo(100, -62);
        tag.lineTo(40, -62);
        tag.closeSubpath();
        // Half a turn moves the tag's narrow end from left to right. The hole is drawn in the same
        // turned frame, so its (-70, 0) ends up at that narrow end too.
        p.rotate(180);
        p.setPen(outline());
        p.setBrush(orange);
        p.drawPath(tag);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(-70, 0), 12, 12);
        // Undoes the half turn so the sign is not upside down; the 30-degree tilt stays.
        p.rotate(180);
        QFont font;
        font.setPixelSize(64);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        // The text box is centred at x = -20, away from the hole, which begins at x = 58 in this
        // frame.
        p.drawText(QRectF(-100, -62, 160, 124), Qt::AlignCenter, "%");
    });
    return 0;
}
