/*
 * Writes a label job as a PDF. write() walks the job's labels in order, opens a page whenever the
 * sheet number changes and hands each label with its rectangle to the painter. The painter places
 * the parts by the shared geometry in millimetres and converts to points as it calls the writer.
 * Its one WrappedText is refilled for each text, so every wrap must be drawn before the next one.
 */
#include "domain/label/label_document.h"

#include "domain/services/pdf/pdf_file_writer.h"
#include "domain/services/pdf/wrapped_text.h"

#include <algorithm>

namespace
{

constexpr double pointsPerMm = 72 / 25.4;

// Draws the texts and bars of labels on the writer's current page, in millimetres.
class LabelPainter
{
public:
    // Keeps references, so the writer, fonts and geometry must outlive the painter. The ellipsis
    // glyph is looked up once, in the regular face that draws the names.
    LabelPainter(PdfFileWriter &writer, const DocumentFonts &fonts, const LabelGeometry &geometry)
        : m_writer(writer), m_fonts(fonts), m_geometry(geometry)
    {
        const TrueTypeFont &regular = m_fonts.face(FontFace::regular);
        m_ellipsis = regular.glyphFor(U'…');
    }

    void draw(const LabelJob::Placed &label, const QRectF &box)
    {
        const LabelGeometry &g = m_geometry;
        const double innerWidth = g.innerWidth();
        m_text.wrap(m_fonts.face(FontFace::regular), g.nameSize, label.item.name, innerWidth * pointsPerMm);
        drawName(box, innerWidth);
        m_text.wrap(m_fonts.face(FontFace::bold), g.priceSize, LabelJob::priceText(label.item.price),
                    innerWidth * pointsPerMm);
        drawLine(FontFace::bold, g.priceSize, box, g.priceTop, m_text.lines().front());
        if (!label.symbol) {
            m_text.wrap(m_fonts.face(FontFace::regular), g.digitsSize, LabelDocument::noBarcode,
                        innerWidth * pointsPerMm);
            // Centres the line in the height the bars would have taken: half of what the line
            // leaves free goes above it.
            drawLine(FontFace::regular, g.digitsSize, box,
                     g.barsTop + (g.barsHeight - g.lineHeight(g.digitsSize)) / 2, m_text.lines().front());
            return;
        }
        const BarcodeSymbol &symbol = *label.symbol;
        // Dereferenced without a check because a job without refusal has a module width for each
        // symbol that gets drawn.
        const double module = *g.moduleWidth(symbol);
        const double left = box.left() + g.barsLeft(symbol, module);
        for (const BarcodeSymbol::Bar &bar : symbol.bars())
            m_writer.rule((left + bar.start * module) * pointsPerMm, (box.top() + g.barsTop) * pointsPerMm,
                          bar.width * module * pointsPerMm, g.barsHeight * pointsPerMm);
        m_text.wrap(m_fonts.face(FontFace::regular), g.digitsSize, symbol.text(), innerWidth * pointsPerMm);
        drawLine(FontFace::regular, g.digitsSize, box, g.digitsTop, m_text.lines().front());
    }

private:
    // Two lines at most; a longer name ends its second line with "…".
    void drawName(const QRectF &box, double innerWidth)
    {
        const LabelGeometry &g = m_geometry;
        const auto &lines = m_text.lines();
        drawLine(FontFace::regular, g.nameSize, box, g.nameTop, lines[0]);
        if (lines.size() < 2) return;
        WrappedText::Line second = lines[1];
        if (lines.size() > 2) {
            const TrueTypeFont &font = m_fonts.face(FontFace::regular);
            const double scale = g.nameSize / font.unitsPerEm();
            // Room for the ellipsis is set aside first, so the cut text and "…" together stay
            // within the inner width.
            const double limit = innerWidth * pointsPerMm - font.advance(m_ellipsis) * scale;
            // Takes the rest of the name, not just the wrapped second line, so the line is filled
            // glyph by glyph up to the limit, even into a word that wrapping had moved down.
            second.end = lines.back().end;
            std::vector<uint16_t> glyphs(m_text.glyphs().begin() + long(second.begin),
                                         m_text.glyphs().begin() + long(second.end));
            double width = 0;
            size_t kept = 0;
            while (kept < glyphs.size() && width + font.advance(glyphs[kept]) * scale <= limit)
                width += font.advance(glyphs[kept++]) * scale;
            glyphs.resize(kept);
            glyphs.push_back(m_ellipsis);
            // The width must include the ellipsis, as place() centres by it.
            width += font.advance(m_ellipsis) * scale;
            place(FontFace::regular, g.nameSize, box, g.nameTop + g.lineHeight(g.nameSize), glyphs.data(),
                  glyphs.size(), width);
            return;
        }
        drawLine(FontFace::regular, g.nameSize, box, g.nameTop + g.lineHeight(g.nameSize), second);
    }

    // The line's begin and end index the glyphs of the last wrap, so it must come from the current
    // m_text.
    void drawLine(FontFace face, double size, const QRectF &box, double top, const WrappedText::Line &line)
    {
        place(face, size, box, top, m_text.glyphs().data() + line.begin, line.end - line.begin, line.width);
    }

    // Centred on the label; `top` is the top of the line box in millimetres within the label.
    void place(FontFace face, double size, const QRectF &box, double top, const uint16_t *glyphs,
               size_t count, double width)
    {
        const TrueTypeFont &font = m_fonts.face(face);
        // Font units scaled to points. Adding the ascent to the top of the line box gives the
        // baseline the text is set on.
        const double ascent = double(font.ascent()) / font.unitsPerEm() * size;
        const double x = box.left() * pointsPerMm + (box.width() * pointsPerMm - width) / 2;
        m_writer.text(face, size, x, (box.top() + top) * pointsPerMm + ascent, glyphs, count);
    }

    PdfFileWriter &m_writer;
    const DocumentFonts &m_fonts;
    const LabelGeometry &m_geometry;
    WrappedText m_text;
    uint16_t m_ellipsis = 0;
};

} // namespace

LabelDocument::LabelDocument(LabelJob job, DocumentFonts fonts)
    : m_job(std::move(job)), m_fonts(std::move(fonts))
{
}

QByteArray LabelDocument::write() const
{
    const LabelSheetLayout &layout = m_job.layout();
    PdfFileWriter writer(m_fonts, LabelSheetLayout::sheetWidth * pointsPerMm,
                         LabelSheetLayout::sheetHeight * pointsPerMm);
    const LabelGeometry geometry(layout.labelWidth, layout.labelHeight);
    LabelPainter painter(writer, m_fonts, geometry);
    // No sheet yet, so the first label opens a page. Labels come in ascending sheet order, so
    // comparing with the last sheet is enough.
    int sheet = -1;
    m_job.forEachLabel([&](const LabelJob::Placed &label) {
        if (label.sheet != sheet) {
            if (sheet >= 0) writer.endPage();
            writer.beginPage();
            sheet = label.sheet;
        }
        painter.draw(label, layout.labelRect(label.position));
    });
    // The last page has no following label to close it; a job that drew nothing has no page to
    // end.
    if (sheet >= 0) writer.endPage();
    return writer.finish();
}
