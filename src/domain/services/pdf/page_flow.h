#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/document_fonts.h"
#include "domain/services/pdf/layout_progress.h"
#include "domain/services/pdf/pdf_file_writer.h"
#include "domain/services/pdf/table_grid.h"
#include "domain/services/pdf/wrapped_text.h"

#include <QByteArray>
#include <vector>

// Places content blocks one under the other between the page margins, starting a new page when
// the next block does not fit. Tables break only between data rows and repeat their header row
// on every page they continue on; a row taller than a whole page is split between its lines.
class PageFlow
{
public:
    static constexpr double topMargin = 20;
    static constexpr double sideMargin = 30;
    static constexpr double cellPadding = TableGrids::cellPadding;
    static constexpr double ruleThickness = 0.4;

    // `write` writes the file; `count` only counts the pages it would have.
    enum class Mode { write, count };

    // `grids` holds the laid-out column widths of the tables and bands with column fits, and
    // `progress` (may be null) is told of every page written and stops the flow when cancelled;
    // both must outlive the flow.
    PageFlow(DocumentFonts fonts, double pageWidth, double pageHeight, const TableGrids &grids,
             LayoutProgress *progress = nullptr, Mode mode = Mode::write);

    void place(const ContentBlock &block);
    QByteArray finish();
    int pageCount() const { return m_pages; }

private:
    struct Columns {
        std::vector<double> x;
        std::vector<double> width;
        std::vector<std::optional<TextAlign>> align;
    };
    // One measured row: its cells wrapped into their columns.
    struct Row {
        std::vector<WrappedText> cells;
        TextStyle style;
        double height = 0;
        size_t lineCount = 0;
        bool headerStyled = false; // rules above and below, unaligned cells centred
    };

    void placeText(const TextLine &line);
    void placeHalves(const TwoHalves &halves);
    void placeGap(const Gap &gap);
    void placeTable(const TextTable &table);
    void placeBand(const Band &band);

    double lineHeight(const TextStyle &style) const;
    double ascent(const TextStyle &style) const;
    double room() const { return m_bottom - m_y; }
    bool pageIsEmpty() const { return m_y == topMargin; }
    void newPage();
    void drawLine(const WrappedText &text, const WrappedText::Line &line, const TextStyle &style, double left,
                  double width, TextAlign align, double top);
    double halfHeight(const std::vector<HalfItem> &items);
    void drawHalf(const std::vector<HalfItem> &items, double left, double top);

    // The columns of a table or band: its grid's widths when it has fits, else flex shares of the
    // width; `scale` answers the factor of the grid's font sizes.
    Columns columns(size_t count, const std::vector<double> &flex,
                    const std::vector<std::optional<TextAlign>> &alignments,
                    const std::vector<ColumnFit> &fits, double &scale) const;
    void measure(Row &row, const Columns &columns, const QStringList &texts, double minHeight);
    // Draws lines [from, from + count) of every cell; a part of a split row is top-aligned.
    void drawRow(const Row &row, const Columns &columns, size_t from, size_t count, double height, bool part);
    // Places a measured row, split across pages when it is taller than the room on a fresh page.
    void placeRow(const Row &row, const Columns &columns, const Row *header);

    DocumentFonts m_fonts;
    const TableGrids &m_grids;
    LayoutProgress *m_progress;
    bool m_writing;
    int m_pages = 1;
    PdfFileWriter m_writer;
    double m_width;
    double m_bottom;
    double m_y = topMargin;
    WrappedText m_scratch;
    Row m_header;
    Row m_body;
};
