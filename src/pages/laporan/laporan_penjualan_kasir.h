#pragma once

#include "domain/models/laporan_penjualan_kasir_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The cashier-period document: one row per cashier and day, then the totals of every amount.
class LaporanPenjualanKasir
{
public:
    static inline const QString name = QStringLiteral("penjualan-kasir");
    static inline const QString title = QStringLiteral("LAPORAN KASIR PERIODE");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanPenjualanKasirModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanPenjualanKasirModel> &records);
};
