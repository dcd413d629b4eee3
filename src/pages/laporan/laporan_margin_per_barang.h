#pragma once

#include "domain/models/laporan_margin_barang_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The gross margin per item: per item its sales and their sub-totals, then the totals over every
// sale. Discounts stand in their own column; none is subtracted.
class LaporanMarginPerBarang
{
public:
    static inline const QString name = QStringLiteral("margin-per-barang");
    static inline const QString title = QStringLiteral("LAPORAN GROSS MARGIN PER BARANG");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanMarginBarangModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanMarginBarangModel> &records);
};
