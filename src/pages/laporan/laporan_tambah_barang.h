#pragma once

#include "domain/models/laporan_tambah_barang_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The items added in a period: per day its new items and how many lines they are, then the lines
// of all days.
class LaporanTambahBarang
{
public:
    static inline const QString name = QStringLiteral("barang-masuk");
    static inline const QString title = QStringLiteral("LAPORAN TAMBAH BARANG");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanTambahBarangModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanTambahBarangModel> &records);
};
