#pragma once

#include "domain/models/laporan_penjualan_kasir_model.h"
#include "domain/services/pdf/content_blocks.h"

#include <vector>

// The cashier-period document: one row per cashier and day, then the totals of every amount.
class LaporanPenjualanKasir
{
public:
    static inline const QString name = QStringLiteral("penjualan-kasir");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanPenjualanKasirModel> &records, const QString &period,
                            double verticalUnit);
};
