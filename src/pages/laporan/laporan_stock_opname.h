#pragma once

#include "domain/models/stock_opname_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The stock-count summary: per count its location and number, its counted lines with system
// stock, counted stock and difference, and their sub-totals; then the grand totals.
class LaporanStockOpname
{
public:
    static inline const QString name = QStringLiteral("laporan-stock-opname");
    static inline const QString title = QStringLiteral("LAPORAN OPNAME SUMMARY");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<StockOpnameModel> &counts, const QString &period,
                            double verticalUnit);
    // The same lines as the rows of a spreadsheet, each with its count's location and number.
    static SheetTable sheet(const std::vector<StockOpnameModel> &counts);
};
