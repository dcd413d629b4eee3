/*
 * Places blocks from top to bottom, moving a vertical position down and starting a page when the
 * next piece does not fit. Writing and counting share the measuring and the page breaks; counting
 * merely skips the drawing, so both passes break at the same places. Blocks must come in document
 * order, with finish after the last one when writing. Table rows and bands are measured first and
 * then drawn, and the wrapping buffers are reused, so a wrapped text lasts only until its buffer
 * is wrapped again.
 */
#include "domain/services/pdf/page_flow.h"

#include "utility/overloaded.h"

#include <algorithm>
#include <cmath>

// The fonts are copied into m_fonts and then moved into the writer. Members are initialised in
// declaration order, so m_fonts must stay declared before m_writer.
PageFlow::PageFlow(DocumentFonts fonts, double pageWidth, double pageHeight, const TableGrids &grids,
                   LayoutProgress *progress, Mode mode)
    : m_fonts(fonts), m_grids(grids), m_progress(progress), m_writing(mode == Mode::write),
      m_writer(std::move(fonts), pageWidth, pageHeight), m_width(pageWidth - 2 * sideMargin),
      m_bottom(pageHeight - topMargin)
{
    if (m_writing) m_writer.beginPage();
}

void PageFlow::place(const ContentBlock &block)
{
    // A block type added to the variant without a handler here does not compile.
    std::visit(
        Overloaded{[this](const TextLine &b) { placeText(b); },
                   [this](const TwoHalves &b) { placeHalves(b); }, [this](const Gap &b) { placeGap(b); },
                   [this](const TextTable &b) { placeTable(b); }, [this](const Band &b) { placeBand(b); }},
        block);
}

QByteArray PageFlow::finish()
{
    // No page break follows the last page, so its number is published here.
    if (m_progress) m_progress->pages = m_pages;
    m_writer.endPage();
    return m_writer.finish();
}

void PageFlow::newPage()
{
    if (m_progress) {
        // Cancelling takes effect at page breaks in either mode; the exception leaves through
        // place.
        if (m_progress->cancelled) throw LayoutCancelled();
        // Published before the increment, so the page about to begin is not counted. The counting
        // pass stays silent because it runs alongside and would overwrite the writer's figure.
        if (m_writing) m_progress->pages = m_pages;
    }
    ++m_pages;
    if (m_writing) {
        m_writer.endPage();
        m_writer.beginPage();
    }
    m_y = topMargin;
}

double PageFlow::lineHeight(const TextStyle &style) const
{
    const TrueTypeFont &font = m_fonts.face(style.face);
    // Font units become points: ascent 2000 plus descent 400 at 2000 units per em and size 8 gives
    // 9.6. The sum takes descent as a distance, not as a negative coordinate.
    return double(font.ascent() + font.descent()) / font.unitsPerEm() * style.size;
}

double PageFlow::ascent(const TextStyle &style) const
{
    const TrueTypeFont &font = m_fonts.face(style.face);
    return double(font.ascent()) / font.unitsPerEm() * style.size;
}

void PageFlow::drawLine(const WrappedText &text, const WrappedText::Line &line, const TextStyle &style,
                        double left, double width, TextAlign align, double top)
{
    double x = left;
    if (align == TextAlign::right)
        x = left + width - line.width;
    else if (align == TextAlign::center)
        x = left + (width - line.width) / 2;
    // The caller gives the line's upper edge; adding the ascent turns it into the baseline. Begin
    // and end cut this line out of the paragraph's glyphs.
    if (m_writing)
        m_writer.text(style.face, style.size, x, top + ascent(style), text.glyphs().data() + line.begin,
                      line.end - line.begin);
}

void PageFlow::placeText(const TextLine &block)
{
    m_scratch.wrap(m_fonts.face(block.style.face), block.style.size, block.text, m_width);
    const double height = lineHeight(block.style);
    for (const WrappedText::Line &line : m_scratch.lines()) {
        // Tested for each line, so a paragraph may continue on the next page. A line too tall even
        // for an empty page is drawn anyway instead of leaving a blank page before it.
        if (height > room() && !pageIsEmpty()) newPage();
        drawLine(m_scratch, line, block.style, sideMargin, m_width, block.align, m_y);
        m_y += height;
    }
}

void PageFlow::placeGap(const Gap &gap)
{
    // A gap ends at the bottom margin and its rest is dropped: with 5 points left, a gap of 20
    // moves down by 5. Negative heights count as zero.
    m_y = std::min(m_y + std::max(gap.height, 0.0), m_bottom);
}

double PageFlow::halfHeight(const std::vector<HalfItem> &items)
{
    double height = 0;
    for (const HalfItem &item : items) {
        if (const auto *gap = std::get_if<Gap>(&item)) {
            height += std::max(gap->height, 0.0);
        } else {
            const auto &line = std::get<TextLine>(item);
            // Font, size and width must match those in drawHalf, or the measured height and the
            // centring no longer fit what is drawn.
            m_scratch.wrap(m_fonts.face(line.style.face), line.style.size, line.text, m_width / 2);
            height += m_scratch.lines().size() * lineHeight(line.style);
        }
    }
    return height;
}

void PageFlow::drawHalf(const std::vector<HalfItem> &items, double left, double top)
{
    for (const HalfItem &item : items) {
        if (const auto *gap = std::get_if<Gap>(&item)) {
            top += std::max(gap->height, 0.0);
            continue;
        }
        const auto &line = std::get<TextLine>(item);
        // Wrapped again because the scratch buffer holds just the last text measured.
        m_scratch.wrap(m_fonts.face(line.style.face), line.style.size, line.text, m_width / 2);
        for (const WrappedText::Line &part : m_scratch.lines()) {
            drawLine(m_scratch, part, line.style, left, m_width / 2, line.align, top);
            top += lineHeight(line.style);
        }
    }
}

void PageFlow::placeHalves(const TwoHalves &halves)
{
    const double left = halfHeight(halves.left), right = halfHeight(halves.right);
    const double height = std::max(left, right);
    if (height > room() && !pageIsEmpty()) newPage();
    // Halves 30 and 50 high make a block of 50, with the shorter one starting 10 lower. The block
    // is not split between pages.
    drawHalf(halves.left, sideMargin, m_y + (height - left) / 2);
    drawHalf(halves.right, sideMargin + m_width / 2, m_y + (height - right) / 2);
    m_y += height;
}

PageFlow::Columns PageFlow::columns(size_t count, const std::vector<double> &flex,
                                    const std::vector<std::optional<TextAlign>> &alignments,
                                    const std::vector<ColumnFit> &fits, double &scale) const
{
    Columns result;
    scale = 1;
    // A shared grid takes precedence: its widths decide the number of columns, and its scale goes
    // back to the caller to shrink the font.
    if (const TableGrids::Layout *grid = m_grids.layoutOf(fits, flex)) {
        scale = grid->scale;
        double x = sideMargin;
        for (size_t i = 0; i < grid->widths.size(); ++i) {
            result.x.push_back(x);
            result.width.push_back(grid->widths[i]);
            result.align.push_back(i < alignments.size() ? alignments[i] : std::nullopt);
            x += grid->widths[i];
        }
        return result;
    }
    // Only the first `count` factors share the width; a column beyond the factors counts as 1.
    double total = 0;
    for (size_t i = 0; i < count; ++i)
        total += i < flex.size() && flex[i] > 0 ? flex[i] : 1;
    double x = sideMargin;
    for (size_t i = 0; i < count; ++i) {
        // A zero or negative factor also counts as 1: factors 2 and 0 for three columns give
        // shares 2, 1 and 1, so a width of 400 becomes 200, 100 and 100.
        const double width = m_width * (i < flex.size() && flex[i] > 0 ? flex[i] : 1) / total;
        result.x.push_back(x);
        result.width.push_back(width);
        result.align.push_back(i < alignments.size() ? alignments[i] : std::nullopt);
        x += width;
    }
    return result;
}

void PageFlow::measure(Row &row, const Columns &columns, const QStringList &texts, double minHeight)
{
    const size_t count = columns.x.size();
    // The buffer only grows. Cells beyond the current columns may hold an earlier row's text, so
    // drawing goes by the columns, not by the cells.
    if (row.cells.size() < count) row.cells.resize(count);
    const TrueTypeFont &font = m_fonts.face(row.style.face);
    // Starting at one keeps a line's height for a row without text.
    row.lineCount = 1;
    for (size_t i = 0; i < count; ++i) {
        const QString &text = i < size_t(texts.size()) ? texts[qsizetype(i)] : QString();
        // Missing texts are wrapped as empty, which also clears what the reused cell held before.
        row.cells[i].wrap(font, row.style.size, text, std::max(columns.width[i] - 2 * cellPadding, 0.0));
        row.lineCount = std::max(row.lineCount, row.cells[i].lines().size());
    }
    // Three lines of 10 with padding 2 need 34 points; a minimum of 40 would win over that.
    row.height = std::max(minHeight, row.lineCount * lineHeight(row.style) + 2 * cellPadding);
}

void PageFlow::drawRow(const Row &row, const Columns &columns, size_t from, size_t count, double height,
                       bool part)
{
    const double line = lineHeight(row.style);
    for (size_t i = 0; i < columns.x.size(); ++i) {
        const WrappedText &cell = row.cells[i];
        const size_t end = std::min(cell.lines().size(), from + count);
        // In a split row, shorter cells run out of lines before the longest one does.
        if (from >= end) continue;
        const std::optional<TextAlign> align = columns.align[i];
        // Pieces of a split row start at the top, so their text reads on from page to page;
        // centring applies to whole rows.
        const bool centred = !part && (row.headerStyled || align);
        double top = m_y + cellPadding;
        // In a row 30 high with padding 2, a single line of 10 moves down by 8.
        if (centred) top += (height - 2 * cellPadding - (end - from) * line) / 2;
        const TextAlign horizontal = align ? *align : row.headerStyled ? TextAlign::center : TextAlign::left;
        for (size_t l = from; l < end; ++l, top += line)
            drawLine(cell, cell.lines()[l], row.style, columns.x[i] + cellPadding,
                     columns.width[i] - 2 * cellPadding, horizontal, top);
    }
    if (m_writing) {
        if (row.headerStyled) m_writer.rule(sideMargin, m_y, m_width, ruleThickness);
        // The lower rule lies inside the row's height, so the next row starts right below it.
        m_writer.rule(sideMargin, m_y + height - ruleThickness, m_width, ruleThickness);
    }
    m_y += height;
}

void PageFlow::placeRow(const Row &row, const Columns &columns, const Row *header)
{
    if (row.height <= room()) {
        drawRow(row, columns, 0, row.lineCount, row.height, false);
        return;
    }
    // Taller than what is left of a fresh page: as many lines as fit on each page, at least one,
    // so even an oversized row ends.
    const double line = lineHeight(row.style);
    for (size_t from = 0; from < row.lineCount;) {
        // With 105 points of room, padding 2 and lines of 10, ten lines fit. The lower bound of
        // one keeps the loop advancing when the room is too small, and keeps a negative number out
        // of the unsigned conversion.
        const auto fit = size_t(std::max(1.0, std::floor((room() - 2 * cellPadding) / line)));
        const size_t count = std::min(fit, row.lineCount - from);
        drawRow(row, columns, from, count, count * line + 2 * cellPadding, true);
        from += count;
        if (from < row.lineCount) {
            newPage();
            // The repeated header uses up room, which the next round measures afresh.
            if (header) drawRow(*header, columns, 0, header->lineCount, header->height, false);
        }
    }
}

void PageFlow::placeTable(const TextTable &table)
{
    size_t count = size_t(table.headers.size());
    // The widest row counts too, so cells beyond the headers still get a column.
    for (const QStringList &row : table.rows)
        count = std::max(count, size_t(row.size()));
    if (count == 0) return;
    double scale = 1;
    const Columns layout = columns(count, table.flex, table.alignments, table.fits, scale);
    const bool hasHeader = !table.headers.isEmpty();
    // Header and body have separate buffers: the header stays measured for repeating while the
    // body buffer is refilled for each row.
    m_header.style = {table.headerStyle.face, table.headerStyle.size * scale};
    m_header.headerStyled = true;
    if (hasHeader) measure(m_header, layout, table.headers, table.headerHeight);
    const Row *header = hasHeader ? &m_header : nullptr;
    const double headerHeight = hasHeader ? m_header.height : 0;

    m_body.style = {table.cellStyle.face, table.cellStyle.size * scale};
    m_body.headerStyled = false;
    bool headerOnPage = false;
    bool rowOnPage = false;
    auto drawHeader = [&] {
        if (header) drawRow(*header, layout, 0, header->lineCount, headerHeight, false);
        headerOnPage = true;
        rowOnPage = false;
    };
    if (table.rows.empty()) {
        if (headerHeight > room() && !pageIsEmpty()) newPage();
        drawHeader();
        return;
    }
    for (const QStringList &texts : table.rows) {
        measure(m_body, layout, texts, table.cellHeight);
        // The header row never stands alone at the foot of a page.
        const double needed = m_body.height + (headerOnPage ? 0 : headerHeight);
        const bool onlyHeader = headerOnPage && !rowOnPage;
        // With 20 points left, a header of 12 and a first row of 10 move to the next page
        // together; once the header is there, a row needs just its own 10.
        if (needed > room() && !pageIsEmpty() && !onlyHeader) {
            newPage();
            headerOnPage = false;
        }
        if (!headerOnPage) drawHeader();
        // If this splits the row, the header is already redrawn on the following pages, so the
        // header flag stays valid.
        placeRow(m_body, layout, header);
        rowOnPage = true;
    }
}

void PageFlow::placeBand(const Band &band)
{
    if (band.texts.isEmpty()) return;
    double scale = 1;
    Columns layout = columns(size_t(band.texts.size()), band.flex, band.alignments, band.fits, scale);
    // A right-aligned text (a label before its total) also takes the empty cells on its left.
    for (size_t i = layout.x.size(); i-- > 1;) {
        // Texts are read with value because a grid may have more columns than the band has texts;
        // those beyond count as empty.
        if (layout.align[i] != TextAlign::right || band.texts.value(qsizetype(i)).isEmpty()) continue;
        // The right edge stays fixed while the left one moves. With four columns of 50 and texts
        // empty, empty, label, amount, the label's cell grows from 50 to 150 wide, while the
        // amount is stopped by the label.
        const double end = layout.x[i] + layout.width[i];
        for (size_t j = i; j-- > 0 && band.texts.value(qsizetype(j)).isEmpty();)
            layout.x[i] = layout.x[j];
        layout.width[i] = end - layout.x[i];
    }
    // The header buffer is free to borrow, since a table measures its header anew when it is
    // placed.
    Row &row = m_header;
    row.style = {band.style.face, band.style.size * scale};
    row.headerStyled = true;
    measure(row, layout, band.texts, band.height);
    if (row.height > room() && !pageIsEmpty()) newPage();
    placeRow(row, layout, nullptr);
}
