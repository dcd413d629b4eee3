/*
 * Turns invoice records into a printable report and into spreadsheet rows. Both take their
 * headings from one column list and fill a row by position. The print gets finished currency text
 * and a grand total line, while the sheet gets the amounts as the records hold them and no total.
 */
#include "pages/laporan/laporan_penjualan_faktur.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
// A cell belongs to the column at its position, so adding or moving a column here means changing
// the row lists in build and sheet too.
const std::vector<ReportColumn> penjualanFakturColumns = {
    {"NO FAKTUR", 2, left},  {"TGL FAKTUR", 2, left},  {"KASIR", 1, right, text}, {"JAM", 2, right},
    {"SUB TOTAL", 2, right}, {"DISC PROMO", 2, right}, {"PMBLTN", 2, right},      {"TOTAL JUAL", 2, right},
};

} // namespace

PdfContent LaporanPenjualanFaktur::build(const std::vector<LaporanSalesModel> &records, const QString &period,
                                         double verticalUnit)
{
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    // Summed in the same pass that fills the rows: invoices of 15000 and 25000 give 40000, and no
    // records give 0.
    qint64 grandTotal = 0;
    for (const LaporanSalesModel &sale : records) {
        rows.push_back({sale.noTransaksi, sale.tanggal, sale.kasir, sale.jam,
                        Helper::formatCurrencyIDR(sale.subTotal), Helper::formatCurrencyIDR(sale.diskon),
                        Helper::formatCurrencyIDR(sale.pembulatan), Helper::formatCurrencyIDR(sale.total)});
        grandTotal += sale.total;
    }
    PdfContent body;
    // The rows are moved into the table, so anything computed from them has to come before this
    // point.
    body.emplace_back(reportTable(penjualanFakturColumns, std::move(rows), 10 * verticalUnit, 12));
    body.emplace_back(
        TextLine{QStringLiteral("Grand Total : ") + Helper::formatCurrencyIDR(grandTotal), {}, right});
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanPenjualanFaktur::sheet(const std::vector<LaporanSalesModel> &records)
{
    SheetTable table{headersOf(penjualanFakturColumns), {}};
    for (const LaporanSalesModel &sale : records)
        table.rows.push_back({sale.noTransaksi, dayCell(sale.tanggal), sale.kasir, sale.jam, sale.subTotal,
                              sale.diskon, sale.pembulatan, sale.total});
    return table;
}
