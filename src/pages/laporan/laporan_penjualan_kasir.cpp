/*
 * Lays out cashier sales per day as a printed table closed by a band of totals, and as plain
 * spreadsheet rows without that band. One column list serves the table, the band and the sheet
 * headings, which keeps a total under the amounts it sums. The methods hold no state between
 * calls.
 */
#include "pages/laporan/laporan_penjualan_kasir.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using PenjualanKasirDay = LaporanPenjualanKasirModel;
// The rows of build and sheet and the totals band follow this order by position; a new column
// needs a cell in each of them.
const std::vector<ReportColumn> penjualanKasirColumns = {
    {"Kasir", 2, left, text}, {"Tanggal", 2, left},     {"Sub Total", 3, right}, {"Diskon", 2, right},
    {"Harga Beli", 3, right}, {"Total Jual", 3, right}, {"Margin", 3, right},
};

} // namespace

PdfContent LaporanPenjualanKasir::build(const std::vector<LaporanPenjualanKasirModel> &records,
                                        const QString &period, double verticalUnit)
{
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    for (const PenjualanKasirDay &day : records)
        rows.push_back({day.kasir, day.tanggal, formatNumber(day.subTotal), formatNumber(day.diskon),
                        formatNumber(day.hargaBeli), formatNumber(day.totalJual), formatNumber(day.margin)});

    PdfContent body;
    body.emplace_back(reportTable(penjualanKasirColumns, std::move(rows), 10 * verticalUnit, 12));
    // The empty first cell keeps "Grand Total" under "Tanggal" and the sums under their own
    // columns. They are taken from the records, as the rows already hold formatted text and have
    // been moved away. The margin total adds up the margins of the rows; it is not worked out
    // again from the other totals.
    body.emplace_back(reportBand(
        penjualanKasirColumns,
        {"", "Grand Total", calculateTotalFromList(true, amountsOf(records, &PenjualanKasirDay::subTotal)),
         calculateTotalFromList(true, amountsOf(records, &PenjualanKasirDay::diskon)),
         calculateTotalFromList(true, amountsOf(records, &PenjualanKasirDay::hargaBeli)),
         calculateTotalFromList(true, amountsOf(records, &PenjualanKasirDay::totalJual)),
         calculateTotalFromList(true, amountsOf(records, &PenjualanKasirDay::margin))},
        10 * verticalUnit));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanPenjualanKasir::sheet(const std::vector<LaporanPenjualanKasirModel> &records)
{
    SheetTable table{headersOf(penjualanKasirColumns), {}};
    for (const PenjualanKasirDay &day : records)
        table.rows.push_back({day.kasir, dayCell(day.tanggal), day.subTotal, day.diskon, day.hargaBeli,
                              day.totalJual, day.margin});
    return table;
}
