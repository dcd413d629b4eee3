#pragma once

#include "domain/models/laporan_promo_response_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The promotion-sales document: one row per use of a promotion, without totals.
class LaporanPromo
{
public:
    static inline const QString name = QStringLiteral("penjualan-promo");
    static inline const QString title = QStringLiteral("LAPORAN PENJUALAN PROMO");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanPromoResponseModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanPromoResponseModel> &records);
};
