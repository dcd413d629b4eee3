#pragma once

#include "domain/models/laporan_margin_per_faktur_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The gross margin per invoice: per invoice its items and their sub-totals, then the totals over
// every item, the promotion discounts of the invoices and the margin less those discounts.
class LaporanMarginPerFaktur
{
public:
    static inline const QString name = QStringLiteral("margin-per-faktur");
    static inline const QString title = QStringLiteral("LAPORAN GROSS MARGIN PER FAKTUR");
    static constexpr bool landscape = false;
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanMarginPerFakturModel> &records, const QString &period,
                            double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanMarginPerFakturModel> &records);
};
