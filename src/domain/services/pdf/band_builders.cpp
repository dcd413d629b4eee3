/*
 * Describes the total rows of the reports as width factors and alignments, one set for each column
 * layout. The public functions differ in these sets and in the height; a local helper builds the
 * block.
 */
#include "domain/services/pdf/band_builders.h"

namespace
{

constexpr auto left = TextAlign::left;
constexpr auto center = TextAlign::center;
constexpr auto right = TextAlign::right;

// Texts, factors and alignments are matched by position, so a column added to one list needs its
// entry in the others.
Band band(const QStringList &texts, std::vector<double> flex,
          std::vector<std::optional<TextAlign>> alignments, double height)
{
    return Band{texts, std::move(flex), std::move(alignments), TextStyle{FontFace::bold, 8}, height};
}

} // namespace

Band TableRow(const QStringList &texts)
{
    // The factors add up to 12: when flex alone divides the width, a factor of 2 takes a sixth.
    return band(texts, {2, 2, 1, 1, 2, 2, 2}, {left, left, left, center, right, right, right}, 10);
}

Band RekapTableHeadOnlyWidget(const QStringList &texts)
{
    return band(texts, {1, 2, 3, 2, 2, 2, 2}, {left, left, left, right, right, right, right}, 10);
}

Band TableRowFoot(const QStringList &texts, double verticalUnit)
{
    // With a vertical unit of 0.8, the minimum height is 8 points.
    return band(texts, {1, 2, 3, 2, 3, 3, 3, 3}, {left, left, left, right, right, right, right, right},
                10 * verticalUnit);
}

Band TableRowFoot2(const QStringList &texts, double verticalUnit)
{
    return band(texts, {2, 2, 3, 3, 3, 3, 3, 3}, {left, right, right, right, right, right, right, right},
                10 * verticalUnit);
}

Band TableRowGS(const QStringList &texts, double verticalUnit)
{
    return band(texts, {1, 2, 3, 2, 2, 2}, {left, left, left, right, right, right}, 10 * verticalUnit);
}

// The stock-added report has its own builder with the same columns as the items-added one.
Band TableRowTS(const QStringList &texts, double verticalUnit)
{
    return TableRowGS(texts, verticalUnit);
}

Band TableRowStockOpaname(const QStringList &texts, double verticalUnit)
{
    return band(texts, {2, 3, 2, 2, 2}, {left, left, right, right, right}, 10 * verticalUnit);
}
