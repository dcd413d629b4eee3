/*
 * Works out column widths for tables and bands that state column fits. The constructor measures
 * their texts once, at full size, into grids shared by blocks with equal fits and flex. layOut()
 * then looks for the largest font scale at which a grid fits the text width, and layoutOf() hands
 * out the result, so layOut() has to come first. fit() only tests whether the smallest scale would
 * do and changes nothing.
 */
#include "domain/services/pdf/table_grid.h"

#include "domain/services/pdf/wrapped_text.h"
#include "utility/overloaded.h"

#include <algorithm>
#include <numeric>

namespace
{

constexpr double slack = 0.01; // points, so a measured value never wraps on rounding

bool hasDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

TableGrids::TableGrids(const PdfContent &content, const DocumentFonts &fonts)
{
    for (const ContentBlock &block : content) {
        std::visit(Overloaded{[&](const TextTable &table) {
                                  if (table.fits.empty()) return;
                                  // The reference points into m_grids and may dangle after the
                                  // next gridOf() call, so it is used up within this block.
                                  Grid &grid = gridOf(table.fits, table.flex, table.cellStyle.size);
                                  const TrueTypeFont &head = fonts.face(table.headerStyle.face);
                                  for (qsizetype i = 0; i < table.headers.size(); ++i)
                                      take(grid, size_t(i), head, table.headerStyle.size, table.headers[i],
                                           true);
                                  const TrueTypeFont &cell = fonts.face(table.cellStyle.face);
                                  for (const QStringList &row : table.rows)
                                      for (qsizetype i = 0; i < row.size(); ++i)
                                          take(grid, size_t(i), cell, table.cellStyle.size, row[i], false);
                              },
                              [&](const Band &band) {
                                  if (band.fits.empty()) return;
                                  Grid &grid = gridOf(band.fits, band.flex, band.style.size);
                                  const TrueTypeFont &font = fonts.face(band.style.face);
                                  // A band has no header row, so digits decide: "TOTAL" counts as
                                  // a label and may wrap, while "1.250" is a value and stays
                                  // whole.
                                  for (qsizetype i = 0; i < band.texts.size(); ++i)
                                      take(grid, size_t(i), font, band.style.size, band.texts[i],
                                           !hasDigit(band.texts[i]));
                              },
                              [](const auto &) {}},
                   block);
    }
}

// Blocks with equal fits and flex share one grid, which keeps their columns aligned with each
// other. The cell size of the first such block stays the base for scaling.
TableGrids::Grid &TableGrids::gridOf(const std::vector<ColumnFit> &fits, const std::vector<double> &flex,
                                     double cellSize)
{
    for (Grid &grid : m_grids)
        if (grid.fits == fits && grid.flex == flex) return grid;
    Grid grid;
    grid.fits = fits;
    grid.flex = flex;
    grid.whole.assign(fits.size(), 0);
    grid.word.assign(fits.size(), 0);
    grid.cellSize = cellSize;
    m_grids.push_back(std::move(grid));
    return m_grids.back();
}

void TableGrids::take(Grid &grid, size_t column, const TrueTypeFont &font, double size, const QString &text,
                      bool label)
{
    // Cells beyond the last fitted column have no width to influence.
    if (column >= grid.fits.size() || text.isEmpty()) return;
    const WrappedText::Extent extent = WrappedText::measure(font, text);
    const double scale = size / font.unitsPerEm();
    // The widest word counts for labels as well, so no column is planned narrower than a single
    // word.
    grid.word[column] = std::max(grid.word[column], extent.word * scale);
    // A label or heading may wrap between its words; a value stays whole.
    if (grid.fits[column] == ColumnFit::whole && !label)
        grid.whole[column] = std::max(grid.whole[column], extent.line * scale);
}

// A missing, zero or negative flex counts as 1, which also keeps the sums used as divisors above
// zero.
double TableGrids::flexOf(const Grid &grid, size_t column) const
{
    return column < grid.flex.size() && grid.flex[column] > 0 ? grid.flex[column] : 1;
}

double TableGrids::leastWidth(const Grid &grid, size_t column, double scale, double textWidth) const
{
    // The text shrinks with the scale but the padding does not: a 50 point value at scale 0.9
    // needs 45 points plus both paddings and the slack.
    const double value = std::max(grid.whole[column], grid.word[column]) * scale + 2 * cellPadding + slack;
    if (grid.fits[column] == ColumnFit::whole) return value;
    // A name column gives way to the values, but not below its share of the width by flex alone,
    // so names wrap no more than they would among columns of equal standing.
    double flex = 0;
    for (size_t i = 0; i < grid.fits.size(); ++i)
        flex += flexOf(grid, i);
    // With flex 2 out of 5 and a text width of 500, a share column gets at least 200 points.
    return std::max(value, textWidth * flexOf(grid, column) / flex);
}

// Answers nothing when the least widths together exceed textWidth; otherwise the widths add up to
// textWidth, apart from rounding.
std::optional<TableGrids::Layout> TableGrids::tryScale(const Grid &grid, double scale, double textWidth) const
{
    const size_t count = grid.fits.size();
    Layout layout{std::vector<double>(count, 0), scale};
    std::vector<size_t> shares;
    double left = textWidth;
    for (size_t i = 0; i < count; ++i) {
        const double least = leastWidth(grid, i, scale, textWidth);
        left -= least;
        if (grid.fits[i] == ColumnFit::whole)
            layout.widths[i] = least;
        else
            shares.push_back(i);
    }
    if (left < 0) return std::nullopt;
    // The share columns get their least widths back, so that left becomes the whole room they
    // divide among themselves.
    left += std::accumulate(shares.begin(), shares.end(), 0.0, [&](double sum, size_t i) {
        return sum + leastWidth(grid, i, scale, textWidth);
    });
    if (shares.empty()) {
        // Nothing to wrap: the room left widens every column by its share.
        double flex = 0;
        for (size_t i = 0; i < count; ++i)
            flex += flexOf(grid, i);
        // With 60 points left and flex 1 and 2, the columns grow by 20 and 40.
        for (size_t i = 0; i < count; ++i)
            layout.widths[i] += left * flexOf(grid, i) / flex;
        return layout;
    }
    // Share columns split what is left by flex; one whose share is below its widest word keeps that
    // word's width, and the others split the rest.
    for (bool settled = false; !settled;) {
        settled = true;
        double flex = 0;
        for (size_t i : shares)
            flex += flexOf(grid, i);
        // With 300 points left, equal flex and least widths of 180 and 100, the first column's 150
        // is too little, so it takes 180 and the other gets 120. Each removal changes the
        // remaining shares and invalidates the iterator, hence the restart; the list shrinks every
        // time, so the loop ends.
        for (auto it = shares.begin(); it != shares.end(); ++it) {
            const double least = leastWidth(grid, *it, scale, textWidth);
            if (left * flexOf(grid, *it) / flex < least) {
                layout.widths[*it] = least;
                left -= least;
                shares.erase(it);
                settled = false;
                break;
            }
        }
        if (settled)
            for (size_t i : shares)
                layout.widths[i] = left * flexOf(grid, i) / flex;
    }
    return layout;
}

// Last resort when even the smallest scale does not fit. It drops the flex minimum and the slack,
// then resizes the columns in proportion to fill textWidth: 300 and 100 on a width of 320 become
// 240 and 80.
TableGrids::Layout TableGrids::squeezed(const Grid &grid, double textWidth) const
{
    const double scale = smallestScale(grid);
    Layout layout{std::vector<double>(grid.fits.size(), 0), scale};
    double total = 0;
    for (size_t i = 0; i < grid.fits.size(); ++i) {
        layout.widths[i] = std::max(grid.whole[i], grid.word[i]) * scale + 2 * cellPadding;
        total += layout.widths[i];
    }
    for (double &width : layout.widths)
        width *= textWidth / total;
    return layout;
}

// True as well when no block has fits, since there is no grid to fail.
bool TableGrids::fit(double textWidth) const
{
    return std::all_of(m_grids.begin(), m_grids.end(), [&](const Grid &grid) {
        return tryScale(grid, smallestScale(grid), textWidth).has_value();
    });
}

void TableGrids::layOut(double textWidth)
{
    for (Grid &grid : m_grids) {
        std::optional<Layout> layout;
        // The cell size steps down from its own to the smallest, the rest of the grid with it.
        for (double size = grid.cellSize; !layout && size >= smallestSize - 1e-9; size -= sizeStep)
            layout = tryScale(grid, size / grid.cellSize, textWidth);
        // Needed when the loop never ran because the cell size is already below smallestSize, or
        // when its steps passed over the smallest size.
        if (!layout) layout = tryScale(grid, smallestScale(grid), textWidth);
        grid.layout = layout ? *layout : squeezed(grid, textWidth);
    }
}

// A null result means that no grid was built for these fits. The pointer refers into this object,
// so it must not outlive it.
const TableGrids::Layout *TableGrids::layoutOf(const std::vector<ColumnFit> &fits,
                                               const std::vector<double> &flex) const
{
    if (fits.empty()) return nullptr;
    for (const Grid &grid : m_grids)
        if (grid.fits == fits && grid.flex == flex) return &grid.layout;
    return nullptr;
}
