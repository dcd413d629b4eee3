#include "pages/laporan/report_table.h"

TextTable reportTable(const std::vector<ReportColumn> &columns, std::vector<QStringList> rows,
                      double headerHeight, double cellHeight)
{
    TextTable table;
    for (const ReportColumn &column : columns) {
        table.headers << column.header;
        table.flex.push_back(column.flex);
        table.alignments.emplace_back(column.align);
    }
    table.rows = std::move(rows);
    table.headerHeight = headerHeight;
    table.cellHeight = cellHeight;
    return table;
}
