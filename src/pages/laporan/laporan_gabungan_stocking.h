#pragma once

#include "domain/models/laporan_gabungan_stocking_model.h"
#include "domain/services/pdf/content_blocks.h"
#include "domain/services/sheet/report_sheet.h"

#include <vector>

// The damaged-goods documents of a period (moved, taken out or written off, told apart by their
// title): per document its lines and the sum of their margins, then the margin of all lines.
class LaporanGabunganStocking
{
public:
    // `verticalUnit`: points per vertical design unit at the moment of printing.
    static PdfContent build(const std::vector<LaporanGabunganStockingModel> &records, const QString &title,
                            const QString &period, double verticalUnit);
    // The same records as the rows of a spreadsheet.
    static SheetTable sheet(const std::vector<LaporanGabunganStockingModel> &records);
};

// One of the three damaged-goods reports, a document of its own with `Kind`'s name and title.
template <class Kind> struct DamagedGoodsDocument {
    static constexpr bool landscape = false;
    static PdfContent build(const std::vector<LaporanGabunganStockingModel> &records, const QString &period,
                            double verticalUnit)
    {
        return LaporanGabunganStocking::build(records, Kind::title, period, verticalUnit);
    }
    static SheetTable sheet(const std::vector<LaporanGabunganStockingModel> &records)
    {
        return LaporanGabunganStocking::sheet(records);
    }
};

struct MutasiRetur : DamagedGoodsDocument<MutasiRetur> {
    static inline const QString name = QStringLiteral("laporan-mutasi-stock-retur");
    static inline const QString title = QStringLiteral("LAPORAN MUTASI BARANG RUSAK");
};
struct AmbilRetur : DamagedGoodsDocument<AmbilRetur> {
    static inline const QString name = QStringLiteral("laporan-ambil-stock-retur");
    static inline const QString title = QStringLiteral("LAPORAN AMBIL BARANG RUSAK");
};
struct WasteRetur : DamagedGoodsDocument<WasteRetur> {
    static inline const QString name = QStringLiteral("laporan-waste-stock-retur");
    static inline const QString title = QStringLiteral("LAPORAN WASTE BARANG RUSAK");
};
