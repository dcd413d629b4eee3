/*
 * Prints stock counts one after another, each with a line naming it, a table and a band of
 * sub-totals, and closes with a band of grand totals. The amounts of a count are stored once and
 * serve both its sub-totals and the grand totals. The sheet has no such sections, so it repeats
 * the location and number of the count on its rows.
 */
#include "pages/laporan/laporan_stock_opname.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
// Table, both kinds of band and the sheet follow this order; the sheet puts two more columns in
// front.
const std::vector<ReportColumn> stockOpnameColumns = {
    {"Kode", 2, left},   {"Nama Barang", 3, left, text}, {"S.Sys", 2, right},
    {"S.Opn", 2, right}, {"Selisih", 2, right},
};

} // namespace

PdfContent LaporanStockOpname::build(const std::vector<StockOpnameModel> &counts, const QString &period,
                                     double verticalUnit)
{
    // One inner list per count, kept until the loop is over because the grand totals need the
    // amounts of the earlier counts too.
    std::vector<std::vector<qint64>> stocks, quantities, differences;
    PdfContent body;
    for (const StockOpnameModel &count : counts) {
        // Declared inside the loop, since the rows are moved into the table of this count and the
        // next one must start empty.
        std::vector<QStringList> rows;
        rows.reserve(count.detailBarang.size());
        for (const DetailBarang &line : count.detailBarang)
            rows.push_back({line.barcode, line.namaBarang, formatNumber(line.stock),
                            formatNumber(line.quantity), formatNumber(line.selisih)});
        // These lists must be filled before the sub-total band is built: it reads them through
        // back(), which is the current count only after the push and is undefined on an empty
        // vector.
        stocks.push_back(amountsOf(count.detailBarang, &DetailBarang::stock));
        quantities.push_back(amountsOf(count.detailBarang, &DetailBarang::quantity));
        differences.push_back(amountsOf(count.detailBarang, &DetailBarang::selisih));

        body.emplace_back(Gap{8});
        body.emplace_back(TextLine{QStringLiteral("Lokasi : ") + count.location +
                                       QStringLiteral(" | No Stock Opname : ") + count.noStockOpname,
                                   {},
                                   left});
        body.emplace_back(Gap{5});
        body.emplace_back(reportTable(stockOpnameColumns, std::move(rows), 10 * verticalUnit, 15));
        // The label stands under "Nama Barang", leaving the code column empty, so the three sums
        // fall under their own columns.
        body.emplace_back(reportBand(stockOpnameColumns,
                                     {"", "Sub Total", calculateTotalFromList(false, stocks.back()),
                                      calculateTotalFromList(false, quantities.back()),
                                      calculateTotalFromList(false, differences.back())},
                                     10 * verticalUnit));
    }
    // Added after the loop and therefore present even when there are no counts.
    body.emplace_back(reportBand(stockOpnameColumns,
                                 {"", "Grand Total", calculateGrandTotalFromList(false, stocks),
                                  calculateGrandTotalFromList(false, quantities),
                                  calculateGrandTotalFromList(false, differences)},
                                 10 * verticalUnit));
    // The third value sets the title size, here a fixed 10, where the promotion report computes
    // its own.
    return ReportFrame::build({title, period, 10}, std::move(body), verticalUnit);
}

SheetTable LaporanStockOpname::sheet(const std::vector<StockOpnameModel> &counts)
{
    // The two extra headings make seven columns, and the rows below must begin with location and
    // number to match.
    SheetTable table{QStringList{QStringLiteral("Lokasi"), QStringLiteral("No Stock Opname")} +
                         headersOf(stockOpnameColumns),
                     {}};
    // Rows come from the lines, so a count without lines leaves no trace in the sheet, although
    // the print still shows its heading and sub-totals.
    for (const StockOpnameModel &count : counts)
        for (const DetailBarang &line : count.detailBarang)
            table.rows.push_back({count.location, count.noStockOpname, line.barcode, line.namaBarang,
                                  line.stock, line.quantity, line.selisih});
    return table;
}
