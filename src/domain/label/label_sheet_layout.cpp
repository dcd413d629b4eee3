/*
 * Places labels on a sheet from margins, label size and gaps, and holds the common sheets in a
 * list built on first use.
 */
#include "domain/label/label_sheet_layout.h"

QRectF LabelSheetLayout::labelRect(int position) const
{
    // Position 4 with three columns is column 1, row 1: on the first common sheet its corner is at
    // 73.25, 53.25.
    const int column = position % columns, row = position / columns;
    return {marginLeft + column * (labelWidth + gapX), marginTop + row * (labelHeight + gapY), labelWidth,
            labelHeight};
}

const std::vector<LabelSheetLayout> &LabelSheetLayout::common()
{
    // Each grid is centred on the sheet the way the sheets are cut.
    static const std::vector<LabelSheetLayout> layouts = {
        {QStringLiteral("3 × 7 (63,5 × 38,1 mm)"), 63.5, 38.1, 3, 7, 7.25, 15.15, 2.5, 0},
        {QStringLiteral("3 × 8 (70 × 37 mm)"), 70, 37, 3, 8, 0, 0.5, 0, 0},
        {QStringLiteral("4 × 10 (48,5 × 25,4 mm)"), 48.5, 25.4, 4, 10, 8, 21.5, 0, 0},
        {QStringLiteral("5 × 13 (38,1 × 21,2 mm)"), 38.1, 21.2, 5, 13, 4.75, 10.7, 2.5, 0},
    };
    return layouts;
}
