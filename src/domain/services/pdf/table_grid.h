#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/document_fonts.h"

#include <optional>
#include <vector>

// The column widths of a document's tables and bands that have column fits (see TextTable),
// measured over every cell of the document before anything is placed, so a grid keeps one set of
// widths from its first table to its last total.
class TableGrids
{
public:
    static constexpr double cellPadding = 5;
    static constexpr double smallestSize = 6.5; // points
    static constexpr double sizeStep = 0.5;

    // How one grid is laid out: its column widths and the factor its font sizes are scaled by.
    struct Layout {
        std::vector<double> widths;
        double scale = 1;
    };

    TableGrids(const PdfContent &content, const DocumentFonts &fonts);

    // Whether every grid fits `textWidth` points with its values whole, at the smallest size.
    bool fit(double textWidth) const;
    // Fixes the layouts for a text width; grids that cannot fit even at the smallest size are
    // squeezed there, their whole columns shrunk in proportion.
    void layOut(double textWidth);

    // The layout of a block's grid; nothing for a block without column fits.
    const Layout *layoutOf(const std::vector<ColumnFit> &fits, const std::vector<double> &flex) const;

private:
    struct Grid {
        std::vector<ColumnFit> fits;
        std::vector<double> flex;
        std::vector<double> whole; // points at the original sizes, padding excluded
        std::vector<double> word;
        double cellSize = 8; // the size the steps start from
        Layout layout;
    };

    Grid &gridOf(const std::vector<ColumnFit> &fits, const std::vector<double> &flex, double cellSize);
    void take(Grid &grid, size_t column, const TrueTypeFont &font, double size, const QString &text,
              bool label);
    double flexOf(const Grid &grid, size_t column) const;
    // The narrowest a column may be at `scale`: a value column its widest value, a name column its
    // widest word and at least its flex share of `textWidth`.
    double leastWidth(const Grid &grid, size_t column, double scale, double textWidth) const;
    // The layout at `scale`, or nothing when it needs more than `textWidth`.
    std::optional<Layout> tryScale(const Grid &grid, double scale, double textWidth) const;
    Layout squeezed(const Grid &grid, double textWidth) const;
    double smallestScale(const Grid &grid) const { return std::min(1.0, smallestSize / grid.cellSize); }

    std::vector<Grid> m_grids;
};
