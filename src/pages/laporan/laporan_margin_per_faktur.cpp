/*
 * Prints the margin of each invoice line by line, with a sub-total per invoice, and ends with
 * three bands: the totals of all lines, the promotional discounts, and the margin left after them.
 * The discount belongs to the invoice and not to its lines, so it is collected apart from the
 * column amounts and enters only at the end. The spreadsheet form repeats the invoice number and
 * date on each line and carries the discount in an extra last column.
 */
#include "pages/laporan/laporan_margin_per_faktur.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using MarginPerFakturLine = detailBarangLaporanMarginPerFakturModel;
const std::vector<ReportColumn> marginPerFakturColumns = {
    {"No", 1, left},        {"kode", 2, left},   {"Nama Barang", 3, left, text}, {"Qty", 2, right},
    {"Hrg Beli", 3, right}, {"Modal", 3, right}, {"Hrg Jual", 3, right},         {"Margin", 3, right},
};

} // namespace

PdfContent LaporanMarginPerFaktur::build(const std::vector<LaporanMarginPerFakturModel> &records,
                                         const QString &period, double verticalUnit)
{
    // One inner list per invoice in each, so back() gives the invoice's sub-total and the whole
    // gives the grand total.
    std::vector<std::vector<qint64>> quantities, costs, capitals, prices, margins;
    // A flat list, since each invoice has a single discount.
    std::vector<qint64> discounts;
    PdfContent body;
    for (const LaporanMarginPerFakturModel &invoice : records) {
        std::vector<QStringList> rows;
        rows.reserve(invoice.detailBarang.size());
        // Line numbers start again at 1 for each invoice.
        int number = 0;
        for (const MarginPerFakturLine &line : invoice.detailBarang)
            rows.push_back({QString::number(++number), line.kodeBarang, line.namaBarang,
                            QString::number(line.qty), formatNumber(line.hargaBeli), formatNumber(line.modal),
                            formatNumber(line.hargaJual), formatNumber(line.margin)});
        quantities.push_back(amountsOf(invoice.detailBarang, &MarginPerFakturLine::qty));
        costs.push_back(amountsOf(invoice.detailBarang, &MarginPerFakturLine::hargaBeli));
        capitals.push_back(amountsOf(invoice.detailBarang, &MarginPerFakturLine::modal));
        prices.push_back(amountsOf(invoice.detailBarang, &MarginPerFakturLine::hargaJual));
        margins.push_back(amountsOf(invoice.detailBarang, &MarginPerFakturLine::margin));
        discounts.push_back(invoice.discount);

        body.emplace_back(TextLine{QStringLiteral("No Inv : ") + invoice.noTransaksi +
                                       QStringLiteral(" / Tanggal : ") + invoice.tanggal,
                                   {},
                                   left});
        body.emplace_back(reportTable(marginPerFakturColumns, std::move(rows), 10 * verticalUnit, 15));
        // The sub-total margin is the plain sum of the lines; the invoice's discount is not taken
        // off here.
        body.emplace_back(reportBand(
            marginPerFakturColumns,
            {"", "", "Sub Total", calculateTotalFromList(false, quantities.back()),
             calculateTotalFromList(true, costs.back()), calculateTotalFromList(true, capitals.back()),
             calculateTotalFromList(true, prices.back()), calculateTotalFromList(true, margins.back())},
            10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    // This margin is still the one before discounts, hence "Total" and not "Grand Total".
    body.emplace_back(
        reportBand(marginPerFakturColumns,
                   {"", "", "Total", calculateGrandTotalFromList(false, quantities),
                    calculateGrandTotalFromList(true, costs), calculateGrandTotalFromList(true, capitals),
                    calculateGrandTotalFromList(true, prices), calculateGrandTotalFromList(true, margins)},
                   10 * verticalUnit));
    // Six empty cells put the label under "Hrg Jual" and the amount under "Margin", in line with
    // the bands above and below.
    body.emplace_back(
        reportBand(marginPerFakturColumns,
                   {"", "", "", "", "", "", "Potongan Promo", calculateTotalFromList(true, discounts)},
                   10 * verticalUnit));
    // Margins of 500 and 700 on one invoice and 300 on another, with discounts of 100 and 0, give
    // a total of 1500, a discount of 100 and a grand total of 1400.
    body.emplace_back(reportBand(
        marginPerFakturColumns,
        {"", "", "", "", "", "", "Grand Total", calculateGrandTotalSubtractFromList(margins, discounts)},
        10 * verticalUnit));
    return ReportFrame::build({title, period, 10}, std::move(body), verticalUnit);
}

SheetTable LaporanMarginPerFaktur::sheet(const std::vector<LaporanMarginPerFakturModel> &records)
{
    // Each row fills eleven cells: two for the invoice, eight for the line and one for the
    // discount.
    SheetTable table{QStringList{QStringLiteral("No Inv"), QStringLiteral("Tanggal")} +
                         headersOf(marginPerFakturColumns) + QStringList{QStringLiteral("Potongan Promo")},
                     {}};
    for (const LaporanMarginPerFakturModel &invoice : records) {
        qint64 number = 0;
        for (const MarginPerFakturLine &line : invoice.detailBarang) {
            // The invoice's discount stands once, on its first line, so the column sums to the total.
            const SheetCell discount = number == 0 ? SheetCell(invoice.discount) : SheetCell(QString());
            // The number is raised only here, after the discount cell has been chosen; raising it
            // earlier would leave the first line without the discount.
            table.rows.push_back({invoice.noTransaksi, dayCell(invoice.tanggal), ++number, line.kodeBarang,
                                  line.namaBarang, line.qty, line.hargaBeli, line.modal, line.hargaJual,
                                  line.margin, discount});
        }
    }
    return table;
}
