#pragma once

#include "domain/models/laporan_tambah_stock_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The stock deliveries of a period: per delivery its lines and the sum of their margins, then the
// margin of all lines.
class LaporanTambahStock
{
public:
    static inline const QString name = QStringLiteral("tambah-stock");
    static inline const QString title = QStringLiteral("LAPORAN TAMBAH STOCK");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanTambahStockModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanTambahStockModel> &records);
    // The numbered table rows of one document's lines (number, barcode, name, quantity followed by
    // `quantityUnit`, unit price, margin); the damaged-goods documents print the same lines.
    static std::vector<QStringList> lineRows(const std::vector<detailBarangTambahStock> &lines,
                                             const QString &quantityUnit);
};
