#pragma once

#include "domain/models/laporan_best_seller_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The best sellers of a period: one row per item in the server's ranking, then the totals.
class LaporanFastMoving
{
public:
    static inline const QString name = QStringLiteral("best-seller");
    static inline const QString title = QStringLiteral("LAPORAN STOCK BEST SELLER");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanBestSellerModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanBestSellerModel> &records);
};
