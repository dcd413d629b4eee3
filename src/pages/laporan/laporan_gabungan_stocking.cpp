/*
 * Prints stock documents one after another, each with a heading, its lines and the sum of their
 * margins, and closes with the margin of all documents. The title is passed in, so several reports
 * can share this layout. sheet() flattens the same data to one row per line and leaves out the
 * sums.
 */
#include "pages/laporan/laporan_gabungan_stocking.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/laporan_tambah_stock.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using GabunganStockingLine = detailBarangTambahStock;
const std::vector<ReportColumn> gabunganStockingColumns = {
    {"No", 1, left},   {"Barcode", 2, left},       {"Nama Barang", 3, left, text},
    {"Qty", 2, right}, {"Harga Satuan", 2, right}, {"Margin", 2, right},
};

} // namespace

PdfContent LaporanGabunganStocking::build(const std::vector<LaporanGabunganStockingModel> &records,
                                          const QString &title, const QString &period, double verticalUnit)
{
    std::vector<std::vector<qint64>> margins;
    PdfContent body;
    for (const LaporanGabunganStockingModel &document : records) {
        // The cells come from the stock-addition report, so their number and order must fit
        // gabunganStockingColumns; a change to lineRows() shows up here too.
        std::vector<QStringList> rows = LaporanTambahStock::lineRows(document.detailBarang, {});
        // One list per document: margins 500 and 700, then 300, give sub-totals of 1200 and 300
        // and a grand total of 1500.
        margins.push_back(amountsOf(document.detailBarang, &GabunganStockingLine::margin));

        // "_id" is the document's identifier; the printed form has always called it "No Kirim".
        body.emplace_back(TextLine{QStringLiteral("No Kirim : ") + document.id +
                                       QStringLiteral("  - Tanggal : ") +
                                       Helper::convertDateIndo(document.tanggal),
                                   {},
                                   left});
        body.emplace_back(reportTable(gabunganStockingColumns, std::move(rows), 16, 15));
        body.emplace_back(
            reportBand(gabunganStockingColumns,
                       {"", "", "Sub Total : ", "", "", calculateTotalFromList(true, margins.back())},
                       10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    // Only the margin is totalled; the empty strings keep it under the last column.
    body.emplace_back(reportBand(
        gabunganStockingColumns,
        {"", "", "Grand Total : ", "", "", calculateGrandTotalFromList(true, margins)}, 10 * verticalUnit));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanGabunganStocking::sheet(const std::vector<LaporanGabunganStockingModel> &records)
{
    SheetTable table{QStringList{QStringLiteral("No Kirim"), QStringLiteral("Tanggal")} +
                         headersOf(gabunganStockingColumns),
                     {}};
    for (const LaporanGabunganStockingModel &document : records) {
        // Numbering starts anew for each document, so two lines followed by a document with one
        // are numbered 1, 2, 1. The repeated identifier and date tell the rows apart.
        qint64 number = 0;
        for (const GabunganStockingLine &line : document.detailBarang)
            table.rows.push_back({document.id, dayCell(document.tanggal), ++number, line.barcode,
                                  line.namaBarang, line.qty, line.hargaSatuan, line.margin});
    }
    return table;
}
