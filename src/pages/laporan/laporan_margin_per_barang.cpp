/*
 * Prints the margin of each item sale by sale, with sub-totals per item and grand totals at the
 * end, and offers the same sales as spreadsheet rows. The amounts of each item go into two
 * collections: one that lives for a single pass of the loop and gives the sub-totals, and one that
 * outlives the loop and gives the grand totals. Both are turned into band texts by the same
 * method.
 */
#include "pages/laporan/laporan_margin_per_barang.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using MarginPerBarangSale = detailMarginBarangModel;
const std::vector<ReportColumn> marginPerBarangColumns = {
    {"Tanggal", 2, left},   {"Qty", 2, right},    {"Hrg Beli", 3, right}, {"Modal", 3, right},
    {"Hrg Jual", 3, right}, {"Dijual", 3, right}, {"Diskon", 3, right},   {"Margin", 3, right},
};

// The amounts of one item's sales, or of all, one list per column after "Tanggal".
struct Sums {
    // The seven lists grow together, by one inner list for each call of add().
    std::vector<std::vector<qint64>> qty, hargaBeli, modal, hargaJual, dijual, discount, margin;

    // Appends the sales as a new inner list and leaves earlier ones alone, so the same method
    // serves a single item and the whole report.
    void add(const std::vector<MarginPerBarangSale> &sales)
    {
        qty.push_back(amountsOf(sales, &MarginPerBarangSale::qty));
        hargaBeli.push_back(amountsOf(sales, &MarginPerBarangSale::hargaBeli));
        modal.push_back(amountsOf(sales, &MarginPerBarangSale::modal));
        hargaJual.push_back(amountsOf(sales, &MarginPerBarangSale::hargaJual));
        dijual.push_back(amountsOf(sales, &MarginPerBarangSale::dijual));
        discount.push_back(amountsOf(sales, &MarginPerBarangSale::discount));
        margin.push_back(amountsOf(sales, &MarginPerBarangSale::margin));
    }

    // The label takes the place of "Tanggal", and the totals follow in the order of
    // marginPerBarangColumns. With one inner list the grand total is simply that item's sub-total.
    QStringList texts(const QString &label) const
    {
        return {label,
                calculateGrandTotalFromList(false, qty),
                calculateGrandTotalFromList(true, hargaBeli),
                calculateGrandTotalFromList(true, modal),
                calculateGrandTotalFromList(true, hargaJual),
                calculateGrandTotalFromList(true, dijual),
                calculateGrandTotalFromList(true, discount),
                calculateGrandTotalFromList(true, margin)};
    }
};

} // namespace

PdfContent LaporanMarginPerBarang::build(const std::vector<LaporanMarginBarangModel> &records,
                                         const QString &period, double verticalUnit)
{
    Sums all;
    PdfContent body;
    for (const LaporanMarginBarangModel &item : records) {
        std::vector<QStringList> rows;
        rows.reserve(item.detailBarang.size());
        for (const MarginPerBarangSale &sale : item.detailBarang)
            rows.push_back({sale.tanggal, QString::number(sale.qty), formatNumber(sale.hargaBeli),
                            formatNumber(sale.modal), formatNumber(sale.hargaJual), formatNumber(sale.dijual),
                            formatNumber(sale.discount), formatNumber(sale.margin)});
        // Must be fresh for each item, or its sub-total would include the items before it.
        // Quantities 2 and 3, then 4, give sub-totals of 5 and 4 here, while the other collection
        // reaches 9.
        Sums own;
        own.add(item.detailBarang);
        all.add(item.detailBarang);

        body.emplace_back(TextLine{
            QStringLiteral("Kode : ") + item.kodeBarang + QStringLiteral(" / ") + item.namaBarang, {}, left});
        // The factor turns design units into points: at 0.5 points per unit, 10 units become 5
        // points.
        body.emplace_back(reportTable(marginPerBarangColumns, std::move(rows), 10 * verticalUnit, 15));
        body.emplace_back(
            reportBand(marginPerBarangColumns, own.texts(QStringLiteral("Sub Total")), 10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    body.emplace_back(
        reportBand(marginPerBarangColumns, all.texts(QStringLiteral("Grand Total")), 10 * verticalUnit));
    return ReportFrame::build({title, period, 10}, std::move(body), verticalUnit);
}

SheetTable LaporanMarginPerBarang::sheet(const std::vector<LaporanMarginBarangModel> &records)
{
    // The item's code and name, a heading in the printed form, become two leading columns. Each
    // row must fill these two and then the eight of marginPerBarangColumns.
    SheetTable table{QStringList{QStringLiteral("Kode"), QStringLiteral("Nama Barang")} +
                         headersOf(marginPerBarangColumns),
                     {}};
    for (const LaporanMarginBarangModel &item : records)
        for (const MarginPerBarangSale &sale : item.detailBarang)
            table.rows.push_back({item.kodeBarang, item.namaBarang, dayCell(sale.tanggal), sale.qty,
                                  sale.hargaBeli, sale.modal, sale.hargaJual, sale.dijual, sale.discount,
                                  sale.margin});
    return table;
}
