#pragma once

#include "domain/models/laporan_promo_response_model.h"
#include "domain/services/pdf/content_blocks.h"

#include <vector>

// The promotion-sales document: one row per use of a promotion, without totals.
class LaporanPromo
{
public:
    static inline const QString name = QStringLiteral("penjualan-promo");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanPromoResponseModel> &records, const QString &period,
                            double verticalUnit);
};
