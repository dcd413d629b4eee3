#include "pages/laporan/laporan_margin_per_faktur.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

constexpr auto text = ColumnFit::share;
using Line = detailBarangLaporanMarginPerFakturModel;
constexpr auto left = TextAlign::left;
constexpr auto right = TextAlign::right;
constexpr double groupGap = 5; // points after each invoice
const std::vector<ReportColumn> columns = {
    {"No", 1, left},        {"kode", 2, left},   {"Nama Barang", 3, left, text}, {"Qty", 2, right},
    {"Hrg Beli", 3, right}, {"Modal", 3, right}, {"Hrg Jual", 3, right},         {"Margin", 3, right},
};

} // namespace

PdfContent LaporanMarginPerFaktur::build(const std::vector<LaporanMarginPerFakturModel> &records,
                                         const QString &period, double verticalUnit)
{
    std::vector<std::vector<qint64>> quantities, costs, capitals, prices, margins;
    std::vector<qint64> discounts;
    PdfContent body;
    for (const LaporanMarginPerFakturModel &invoice : records) {
        std::vector<QStringList> rows;
        rows.reserve(invoice.detailBarang.size());
        int number = 0;
        for (const Line &line : invoice.detailBarang)
            rows.push_back({QString::number(++number), line.kodeBarang, line.namaBarang,
                            QString::number(line.qty), formatNumber(line.hargaBeli), formatNumber(line.modal),
                            formatNumber(line.hargaJual), formatNumber(line.margin)});
        quantities.push_back(amountsOf(invoice.detailBarang, &Line::qty));
        costs.push_back(amountsOf(invoice.detailBarang, &Line::hargaBeli));
        capitals.push_back(amountsOf(invoice.detailBarang, &Line::modal));
        prices.push_back(amountsOf(invoice.detailBarang, &Line::hargaJual));
        margins.push_back(amountsOf(invoice.detailBarang, &Line::margin));
        discounts.push_back(invoice.discount);

        body.emplace_back(TextLine{QStringLiteral("No Inv : ") + invoice.noTransaksi +
                                       QStringLiteral(" / Tanggal : ") + invoice.tanggal,
                                   {},
                                   left});
        body.emplace_back(reportTable(columns, std::move(rows), 10 * verticalUnit, 15));
        body.emplace_back(reportBand(
            columns,
            {"", "", "Sub Total", calculateTotalFromList(false, quantities.back()),
             calculateTotalFromList(true, costs.back()), calculateTotalFromList(true, capitals.back()),
             calculateTotalFromList(true, prices.back()), calculateTotalFromList(true, margins.back())},
            10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    body.emplace_back(
        reportBand(columns,
                   {"", "", "Total", calculateGrandTotalFromList(false, quantities),
                    calculateGrandTotalFromList(true, costs), calculateGrandTotalFromList(true, capitals),
                    calculateGrandTotalFromList(true, prices), calculateGrandTotalFromList(true, margins)},
                   10 * verticalUnit));
    body.emplace_back(reportBand(
        columns, {"", "", "", "", "", "", "Potongan Promo", calculateTotalFromList(true, discounts)},
        10 * verticalUnit));
    body.emplace_back(reportBand(
        columns,
        {"", "", "", "", "", "", "Grand Total", calculateGrandTotalSubtractFromList(margins, discounts)},
        10 * verticalUnit));
    return ReportFrame::build({title, period, 10}, std::move(body), verticalUnit);
}

SheetTable LaporanMarginPerFaktur::sheet(const std::vector<LaporanMarginPerFakturModel> &records)
{
    SheetTable table{QStringList{QStringLiteral("No Inv"), QStringLiteral("Tanggal")} + headersOf(columns) +
                         QStringList{QStringLiteral("Potongan Promo")},
                     {}};
    for (const LaporanMarginPerFakturModel &invoice : records) {
        qint64 number = 0;
        for (const Line &line : invoice.detailBarang) {
            // The invoice's discount stands once, on its first line, so the column sums to the total.
            const SheetCell discount = number == 0 ? SheetCell(invoice.discount) : SheetCell(QString());
            table.rows.push_back({invoice.noTransaksi, dayCell(invoice.tanggal), ++number, line.kodeBarang,
                                  line.namaBarang, line.qty, line.hargaBeli, line.modal, line.hargaJual,
                                  line.margin, discount});
        }
    }
    return table;
}
