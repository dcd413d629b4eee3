#pragma once

#include <QRectF>
#include <QString>
#include <vector>

// An A4 sheet of equal labels in a grid, in millimetres from the sheet's top-left corner. Labels
// are numbered from 1, left to right, then top to bottom, as "mulai dari label ke-" counts them.
struct LabelSheetLayout {
    static constexpr double sheetWidth = 210;
    static constexpr double sheetHeight = 297;

    QString name;
    double labelWidth;
    double labelHeight;
    int columns;
    int rows;
    double marginLeft;
    double marginTop;
    double gapX; // between two labels side by side
    double gapY; // between two labels one above the other

    int labelsPerSheet() const { return columns * rows; }
    // The label at `position` on its sheet, 0 for the top-left one.
    QRectF labelRect(int position) const;

    // The common sheets, the first the default.
    static const std::vector<LabelSheetLayout> &common();
};
