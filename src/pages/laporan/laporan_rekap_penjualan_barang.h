#pragma once

#include "domain/models/laporan_sales_item_model.h"
#include "domain/services/pdf/content_blocks.h"

#include <vector>

// The sales-by-item summary: one table per group, its lines numbered from 1, then the grand
// totals over every group.
class LaporanRekapPenjualanBarang
{
public:
    static inline const QString name = QStringLiteral("barang-penjualan-rekap");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanSalesItemModel> &records, const QString &period,
                            double verticalUnit);
};
