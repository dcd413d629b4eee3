#pragma once

#include "domain/services/pdf/layout_progress.h"
#include "domain/services/sheet/report_sheet.h"

#include <QString>

// Writes a report sheet as an .xlsx workbook of one sheet: the shop, the title and the period in
// the first rows, then the headings in bold, frozen while scrolling, and one row per record.
// Column widths follow the longest text of each column.
class SheetWriter
{
public:
    // The header row's place, counted from 0; the records follow it.
    static constexpr int headerRow = 4;

    // Answers whether the whole workbook was written to `path`. Once `progress` (may be null) is
    // cancelled it stops at the next row and answers false, leaving no file at `path`.
    static bool write(const ReportSheet &sheet, const QString &path,
                      const LayoutProgress *progress = nullptr);
};
