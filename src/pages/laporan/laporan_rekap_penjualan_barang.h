#pragma once

#include "domain/models/laporan_sales_item_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The sales-by-item summary: one table per group, its lines numbered from 1, then the grand
// totals over every group.
class LaporanRekapPenjualanBarang
{
public:
    static inline const QString name = QStringLiteral("barang-penjualan-rekap");
    static inline const QString title = QStringLiteral("LAPORAN PENJUALAN - BARANG");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanSalesItemModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanSalesItemModel> &records);
};
