/*
 * Prints item sales as a separate table for each group, followed by one band with the totals over
 * the groups. While the tables are built, the amounts are collected per group, and the band is
 * computed from those lists at the end. The sheet flattens the groups into one run of rows and has
 * no totals.
 */
#include "pages/laporan/laporan_rekap_penjualan_barang.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;

// Shared by the group tables, the totals band and the sheet headings, so a change of order here
// has to be made in their cells as well.
const std::vector<ReportColumn> rekapPenjualanBarangColumns = {
    {"No", 1, left},          {"Tanggal", 2, left},     {"Nama Barang", 3, left, text}, {"Qty", 2, right},
    {"Harga Jual", 2, right}, {"Disc Promo", 2, right}, {"Sub Total", 2, right},
};

// The table of one group, with the heading row repeated for every group.
TextTable RekapTableWidget(const std::vector<DetailLaporanSalesItemModel> &lines)
{
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    int number = 0;
    for (const DetailLaporanSalesItemModel &line : lines)
        rows.push_back({QString::number(++number), line.tanggal, line.namaBarang, QString::number(line.qty),
                        Helper::formatCurrencyIDR(line.hargaJual), Helper::formatCurrencyIDR(line.diskon),
                        Helper::formatCurrencyIDR(line.subTotal)});
    return reportTable(rekapPenjualanBarangColumns, std::move(rows), 10, 14);
}

} // namespace

PdfContent LaporanRekapPenjualanBarang::build(const std::vector<LaporanSalesItemModel> &records,
                                              const QString &period, double verticalUnit)
{
    using Line = DetailLaporanSalesItemModel;
    // One inner list per group in each of these, with one amount per line: groups of two and three
    // lines give inner lists of two and three values.
    std::vector<std::vector<qint64>> quantities, prices, discounts, subTotals;
    PdfContent body;
    for (const LaporanSalesItemModel &group : records) {
        // A group without lines still adds a table and a gap to the print, and empty lists to the
        // totals.
        body.emplace_back(RekapTableWidget(group.detailBarang));
        body.emplace_back(Gap{groupGap});
        quantities.push_back(amountsOf(group.detailBarang, &Line::qty));
        prices.push_back(amountsOf(group.detailBarang, &Line::hargaJual));
        discounts.push_back(amountsOf(group.detailBarang, &Line::diskon));
        subTotals.push_back(amountsOf(group.detailBarang, &Line::subTotal));
    }
    // Quantities go in with false and money with true. Prices are handed over as they stand on the
    // lines, not multiplied by quantity: 2 pieces at 5000 and 1 at 3000 contribute 5000 and 3000.
    body.emplace_back(
        reportBand(rekapPenjualanBarangColumns,
                   {"", "", "Grand Total", calculateGrandTotalFromList(false, quantities),
                    calculateGrandTotalFromList(true, prices), calculateGrandTotalFromList(true, discounts),
                    calculateGrandTotalFromList(true, subTotals)},
                   10));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanRekapPenjualanBarang::sheet(const std::vector<LaporanSalesItemModel> &records)
{
    SheetTable table{headersOf(rekapPenjualanBarangColumns), {}};
    for (const LaporanSalesItemModel &group : records) {
        // Starts again per group as in the print. The sheet has no group column, so a number
        // falling back to 1 is what shows where the next group begins.
        qint64 number = 0;
        for (const DetailLaporanSalesItemModel &line : group.detailBarang)
            table.rows.push_back({++number, dayCell(line.tanggal), line.namaBarang, line.qty, line.hargaJual,
                                  line.diskon, line.subTotal});
    }
    return table;
}
