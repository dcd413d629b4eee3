/*
 * Paints the first sheet of a label job at screen scale from the same millimetre geometry as the
 * document. show() stores the job and counts the labels that fall on the first sheet; paintEvent()
 * later uses that count as its limit when it walks the job again. SheetScale converts sheet
 * millimetres to widget pixels, and the drawing helpers place text and bars inside each converted
 * label box.
 */
#include "pages/master/label_sheet_preview.h"

#include "domain/label/label_document.h"
#include "platform/fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace
{

// Millimetres to the preview's pixels, the sheet centred in the widget.
struct SheetScale {
    double pixelsPerMm;
    QPointF origin;

    // Only the position is shifted by the origin; the size is just scaled. At 1.5 pixels per
    // millimetre and origin (0, 0), a box at 10, 20 mm of 40 by 20 mm becomes 15, 30 with 60 by 30
    // pixels.
    QRectF rect(const QRectF &mm) const
    {
        return {origin + mm.topLeft() * pixelsPerMm, mm.size() * pixelsPerMm};
    }
};

// Mixed units: box is already in pixels, while top is in millimetres from the box's upper edge and
// sizePt is in points.
void drawText(QPainter &painter, const SheetScale &scale, double sizePt, bool bold, const QRectF &box,
              double top, const QString &text)
{
    QFont font(Fonts::documentFamily());
    font.setBold(bold);
    // Points go to millimetres and then to pixels: 8 pt is about 2.82 mm, or 4 pixels at 1.5 per
    // millimetre. The floor of 1 is needed because QFont rejects a pixel size of zero.
    font.setPixelSize(qMax(1, qRound(sizePt * LabelGeometry::mmPerPoint * scale.pixelsPerMm)));
    painter.setFont(font);
    const QRectF line(box.left(), box.top() + top * scale.pixelsPerMm, box.width(),
                      sizePt * LabelGeometry::lineSpacing * LabelGeometry::mmPerPoint * scale.pixelsPerMm);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                     QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width()));
}

void drawLabel(QPainter &painter, const SheetScale &scale, const LabelGeometry &g,
               const LabelJob::Placed &label, const QRectF &box)
{
    painter.setPen(Qt::black);
    drawText(painter, scale, g.nameSize, false, box, g.nameTop, label.item.name);
    drawText(painter, scale, g.priceSize, true, box, g.priceTop, LabelJob::priceText(label.item.price));
    // Empty in two cases, no symbol or no module width that fits, and both end in the text-only
    // branch below.
    const auto module = label.symbol ? g.moduleWidth(*label.symbol) : std::nullopt;
    if (!module) {
        // No bars: an item without a code, or a code too long for the label (the dialog says so).
        drawText(painter, scale, g.digitsSize, false, box, g.barsTop,
                 label.symbol ? label.item.barcode : LabelDocument::noBarcode);
        return;
    }
    // Bar starts and widths count modules, so they are multiplied by the module width before
    // scaling. With left 5 mm and a 0.25 mm module, a bar at 10 begins 7.5 mm into the label.
    const double left = g.barsLeft(*label.symbol, *module);
    for (const BarcodeSymbol::Bar &bar : label.symbol->bars())
        painter.fillRect(QRectF(box.left() + (left + bar.start * *module) * scale.pixelsPerMm,
                                box.top() + g.barsTop * scale.pixelsPerMm,
                                bar.width * *module * scale.pixelsPerMm, g.barsHeight * scale.pixelsPerMm),
                         Qt::black);
    drawText(painter, scale, g.digitsSize, false, box, g.digitsTop, label.symbol->text());
}

} // namespace

LabelSheetPreview::LabelSheetPreview(QWidget *parent) : QWidget(parent)
{
    // A4 at 1.5 pixels per millimetre.
    setFixedSize(315, 446);
}

// This overload hides QWidget::show(), so making the widget visible by name needs a call through
// the base class.
void LabelSheetPreview::show(LabelJob job)
{
    m_job = std::move(job);
    m_shown = 0;
    // Labels pushed to the next sheet by the start label are visited but not counted: on a sheet
    // of 24 with start label 5, at most 20 count.
    m_job->forEachLabel([this](const LabelJob::Placed &label) { m_shown += label.sheet == 0; },
                        m_job->layout().labelsPerSheet());
    update();
}

void LabelSheetPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double pixelsPerMm =
        qMin(width() / LabelSheetLayout::sheetWidth, height() / LabelSheetLayout::sheetHeight);
    const SheetScale scale{pixelsPerMm,
                           QPointF((width() - LabelSheetLayout::sheetWidth * pixelsPerMm) / 2,
                                   (height() - LabelSheetLayout::sheetHeight * pixelsPerMm) / 2)};
    const QRectF sheet = scale.rect({0, 0, LabelSheetLayout::sheetWidth, LabelSheetLayout::sheetHeight});
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QColor(0x77, 0x77, 0x77));
    // An outline is drawn one pixel past the right and bottom of its rectangle, so it is shrunk by
    // one to stay visible at the widget's edge.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    // Until the first show() there is only an empty sheet.
    if (!m_job) return;
    const LabelSheetLayout &layout = m_job->layout();
    painter.setPen(QColor(0xBB, 0xBB, 0xBB));
    for (int position = 0; position < layout.labelsPerSheet(); ++position) {
        const QRectF box = scale.rect(layout.labelRect(position));
        // Positions count from 0 and the start label from 1, so start label 4 greys positions 0, 1
        // and 2. The fill comes before the outline, which would otherwise be covered.
        if (position < m_job->startLabel() - 1) painter.fillRect(box, QColor(0xDD, 0xDD, 0xDD));
        painter.drawRect(box);
    }
    const LabelGeometry geometry(layout.labelWidth, layout.labelHeight);
    m_job->forEachLabel(
        [&](const LabelJob::Placed &label) {
            if (label.sheet == 0)
                drawLabel(painter, scale, geometry, label, scale.rect(layout.labelRect(label.position)));
        },
        m_shown);
}
