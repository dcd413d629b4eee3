/*
 * Turns the sales of each item into a printed document and into spreadsheet rows. build() formats
 * the values as text and collects the raw amounts beside them, because the totals are worked out
 * from numbers and not from the formatted cells. sheet() keeps amounts as numbers and leaves out
 * the totals.
 */
#include "pages/laporan/laporan_detail_penjualan_barang.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using DetailPenjualanBarangSale = DetailFakturSalesItemModel;
// The order here binds the printed rows, both kinds of totals band and the sheet rows, which fill
// their cells by position. A new column needs a cell in each of them.
const std::vector<ReportColumn> detailPenjualanBarangColumns = {
    {"No Fak.Jual", 2, left}, {"Tanggal", 2, left},   {"Kasir", 1, left, text}, {"Qty", 1, TextAlign::center},
    {"Harga Jual", 2, right}, {"Potongan", 2, right}, {"Sub Total", 2, right},
};

} // namespace

PdfContent LaporanDetailPenjualanBarang::build(const std::vector<LaporanSalesItemModelDetail> &records,
                                               const QString &period, double verticalUnit)
{
    // Each holds one inner list per item. Quantities 2 and 3 for one item and 4 for the next give
    // {{2, 3}, {4}}: the item bands show 5 and 4, the grand total 9.
    std::vector<std::vector<qint64>> quantities, prices, discounts, subTotals;
    PdfContent body;
    for (const LaporanSalesItemModelDetail &item : records) {
        std::vector<QStringList> rows;
        rows.reserve(item.detailFaktur.size());
        for (const DetailPenjualanBarangSale &sale : item.detailFaktur)
            rows.push_back({sale.noTransaksi, sale.tanggal, sale.kasir, QString::number(sale.qty),
                            Helper::formatCurrencyIDR(sale.hargaJual), Helper::formatCurrencyIDR(sale.diskon),
                            Helper::formatCurrencyIDR(sale.subTotal)});
        quantities.push_back(amountsOf(item.detailFaktur, &DetailPenjualanBarangSale::qty));
        prices.push_back(amountsOf(item.detailFaktur, &DetailPenjualanBarangSale::hargaJual));
        discounts.push_back(amountsOf(item.detailFaktur, &DetailPenjualanBarangSale::diskon));
        subTotals.push_back(amountsOf(item.detailFaktur, &DetailPenjualanBarangSale::subTotal));

        body.emplace_back(TextLine{QStringLiteral("Nama Barang : ") + item.namaBarang, {}, left});
        body.emplace_back(reportTable(detailPenjualanBarangColumns, std::move(rows), 10, 12));
        // back() is the list pushed for this item just above, so the band has to be built in the
        // same pass.
        body.emplace_back(reportBand(detailPenjualanBarangColumns,
                                     {"", "", "Total", calculateTotalFromList(false, quantities.back()),
                                      calculateTotalFromList(true, prices.back()),
                                      calculateTotalFromList(true, discounts.back()),
                                      calculateTotalFromList(true, subTotals.back())},
                                     10));
    }
    // This band stands outside the loop, so it is printed even when there are no records.
    body.emplace_back(
        reportBand(detailPenjualanBarangColumns,
                   {"", "", "Grand Total", calculateGrandTotalFromList(false, quantities),
                    calculateGrandTotalFromList(true, prices), calculateGrandTotalFromList(true, discounts),
                    calculateGrandTotalFromList(true, subTotals)},
                   10));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanDetailPenjualanBarang::sheet(const std::vector<LaporanSalesItemModelDetail> &records)
{
    // The printed form names the item once above its table; here the name becomes a leading column
    // repeated on each sale. An item without sales therefore yields no row.
    SheetTable table{QStringList{QStringLiteral("Nama Barang")} + headersOf(detailPenjualanBarangColumns),
                     {}};
    for (const LaporanSalesItemModelDetail &item : records)
        for (const DetailPenjualanBarangSale &sale : item.detailFaktur)
            table.rows.push_back({item.namaBarang, sale.noTransaksi, dayCell(sale.tanggal), sale.kasir,
                                  sale.qty, sale.hargaJual, sale.diskon, sale.subTotal});
    return table;
}
