#pragma once

#include "domain/models/laporan_sales_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The sales-by-invoice document: one row per invoice and the grand total of the invoices.
class LaporanPenjualanFaktur
{
public:
    static inline const QString name = QStringLiteral("faktur-penjualan");
    static inline const QString title = QStringLiteral("LAPORAN PENJUALAN - NO FAKTUR");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanSalesModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanSalesModel> &records);
};
