/*
 * Prints the stock list as a single table and offers the same items as spreadsheet rows. Both walk
 * the records in the order given, without sorting, grouping or summing. The print turns numbers
 * into text, while the sheet keeps them as values.
 */
#include "pages/laporan/laporan_persediaan_barang.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using PersediaanBarangItem = LaporanPersediaanModel;
// Eleven columns, matched by position with the eleven cells written in build and in sheet.
const std::vector<ReportColumn> persediaanBarangColumns = {
    {"Kode", 1.5, left},         {"Barcode", 2, left},      {"Nama Barang", 4, left, text},
    {"Supplier", 2, left, text}, {"Hrg.Beli", 2, right},    {"Last Jual", 1.5, left},
    {"Hrg.Jual", 2, right},      {"Disc", 2, right},        {"DiscRp", 2, right},
    {"Stock Toko", 2, right},    {"Stock Retur", 2, right},
};

} // namespace

PdfContent LaporanPersediaanBarang::build(const std::vector<LaporanPersediaanModel> &records,
                                          const QString &day, double verticalUnit)
{
    // The discount text comes from QString::number, which by default keeps six significant digits,
    // so 12.34567 prints as "12.3457%".
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    // A percent without needless decimals: 12.5 -> "12.5%", 10 -> "10%".
    for (const PersediaanBarangItem &item : records)
        rows.push_back({item.kodeBarang, item.barcode, item.namaBarang, item.namaSupplier,
                        formatNumber(item.hargaBeli), item.lastJual, formatNumber(item.hargaJual),
                        QString::number(item.disc) + QLatin1Char('%'), formatNumber(item.discRp),
                        formatNumber(item.stockToko), formatNumber(item.stockReturn)});
    PdfContent body;
    // The table gets a fixed 14 here, not a multiple of verticalUnit as in the cashier report; in
    // this method the unit reaches only the frame.
    body.emplace_back(reportTable(persediaanBarangColumns, std::move(rows), 14, 12));
    return ReportFrame::build({title, day}, std::move(body), verticalUnit);
}

SheetTable LaporanPersediaanBarang::sheet(const std::vector<LaporanPersediaanModel> &records)
{
    SheetTable table{headersOf(persediaanBarangColumns), {}};
    // The discount goes in without the percent sign, so 12.5 stays a number where the print shows
    // "12.5%". The last sale date passes through dayCell, while the print takes its text
    // unchanged.
    for (const PersediaanBarangItem &item : records)
        table.rows.push_back({item.kodeBarang, item.barcode, item.namaBarang, item.namaSupplier,
                              item.hargaBeli, dayCell(item.lastJual), item.hargaJual, item.disc, item.discRp,
                              item.stockToko, item.stockReturn});
    return table;
}
