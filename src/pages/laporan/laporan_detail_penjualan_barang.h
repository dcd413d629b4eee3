#pragma once

#include "domain/models/laporan_sales_item_model_detail.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The detailed sales-by-item document: per item its name, its sales and their totals, then the
// grand totals over every sale.
class LaporanDetailPenjualanBarang
{
public:
    static inline const QString name = QStringLiteral("barang-penjualan-detail");
    static inline const QString title = QStringLiteral("LAPORAN PENJUALAN - BARANG");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanSalesItemModelDetail> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanSalesItemModelDetail> &records);
};
