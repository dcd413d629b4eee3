#pragma once

#include "domain/models/laporan_persediaan_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The stock on hand of one sub-category, on A4 landscape: one row per item in the order the
// server sorted them, without totals.
class LaporanPersediaanBarang
{
public:
    static inline const QString name = QStringLiteral("persediaan-barang");
    static inline const QString title = QStringLiteral("LAPORAN PERSEDIAAN BARANG");
    static constexpr bool landscape = true;
    // `day`: the day of the stock, after "Tanggal : ". `verticalUnit`: points per vertical design
    // unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanPersediaanModel> &records, const QString &day,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanPersediaanModel> &records);
};
