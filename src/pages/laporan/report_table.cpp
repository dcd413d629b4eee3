/*
 * Spreads a report's column list into the parallel lists that tables and bands take, so the width,
 * alignment and fit at one index belong to one column.
 */
#include "pages/laporan/report_table.h"

QStringList headersOf(const std::vector<ReportColumn> &columns)
{
    QStringList headers;
    for (const ReportColumn &column : columns)
        headers << column.header;
    return headers;
}

// Reads the same column list as reportTable(), which keeps a total under the column it sums; text
// i belongs to column i.
Band reportBand(const std::vector<ReportColumn> &columns, QStringList texts, double height)
{
    Band band;
    band.texts = std::move(texts);
    for (const ReportColumn &column : columns) {
        band.flex.push_back(column.flex);
        band.alignments.emplace_back(column.align);
        band.fits.push_back(column.fit);
    }
    band.height = height;
    return band;
}

TextTable reportTable(const std::vector<ReportColumn> &columns, std::vector<QStringList> rows,
                      double headerHeight, double cellHeight)
{
    TextTable table;
    for (const ReportColumn &column : columns) {
        table.headers << column.header;
        table.flex.push_back(column.flex);
        table.alignments.emplace_back(column.align);
        table.fits.push_back(column.fit);
    }
    // The rows are moved in as they come, so the caller keeps their cells in column order.
    table.rows = std::move(rows);
    table.headerHeight = headerHeight;
    table.cellHeight = cellHeight;
    return table;
}
