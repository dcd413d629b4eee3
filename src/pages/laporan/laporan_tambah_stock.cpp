/*
 * Lays out stock deliveries, either as a printed document with a margin subtotal per delivery and
 * a grand total, or as a flat spreadsheet. The printed rows come from lineRows, which other
 * documents can call with their own quantity unit; the sheet builds its rows itself, so a change
 * of columns has to be made in both places.
 */
#include "pages/laporan/laporan_tambah_stock.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using TambahStockLine = detailBarangTambahStock;
constexpr double storeLineSize = 5; // this document prints "PASAR KELOWARNA" small
const std::vector<ReportColumn> tambahStockColumns = {
    {"No", 1, left},   {"Barcode", 2, left},     {"Nama Barang", 3, left, text},
    {"Qty", 2, right}, {"Hrg Satuan", 2, right}, {"Margin", 2, right},
};

} // namespace

PdfContent LaporanTambahStock::build(const std::vector<LaporanTambahStockModel> &records,
                                     const QString &period, double verticalUnit)
{
    // One inner list per delivery, kept until the end because the grand total needs them all.
    // Deliveries with margins {100, 50} and {30} hand their own list to each subtotal and {{100,
    // 50}, {30}} to the grand total.
    std::vector<std::vector<qint64>> margins;
    PdfContent body;
    for (const LaporanTambahStockModel &delivery : records) {
        std::vector<QStringList> rows = lineRows(delivery.detailBarang, QStringLiteral(" PCS"));
        // Must come before the subtotal band, which takes this delivery's margins from back().
        margins.push_back(amountsOf(delivery.detailBarang, &TambahStockLine::margin));

        body.emplace_back(TextLine{QStringLiteral("No Inv : ") + delivery.noKirim +
                                       QStringLiteral(" - Tanggal : ") +
                                       Helper::convertDateIndo(delivery.tanggal),
                                   {},
                                   left});
        body.emplace_back(reportTable(tambahStockColumns, std::move(rows), 18, 15));
        body.emplace_back(reportBand(
            tambahStockColumns, {"", "", "Sub Total", "", "", calculateTotalFromList(true, margins.back())},
            10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    body.emplace_back(reportBand(tambahStockColumns,
                                 {"", "", "Grand Total", "", "", calculateGrandTotalFromList(true, margins)},
                                 10 * verticalUnit));
    // A named heading, so that the size of the second store line can be set before the frame is
    // built.
    ReportHeading heading{title, period};
    heading.secondStoreLineSize = storeLineSize;
    return ReportFrame::build(heading, std::move(body), verticalUnit);
}

std::vector<QStringList> LaporanTambahStock::lineRows(const std::vector<TambahStockLine> &lines,
                                                      const QString &quantityUnit)
{
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    // Counts from 1 in each call, so the numbering starts again with every delivery. With the unit
    // " PCS", a first line of quantity 12 begins with "1" and has "12 PCS" as its fourth cell.
    int number = 0;
    for (const TambahStockLine &line : lines)
        rows.push_back({QString::number(++number), line.barcode, line.namaBarang,
                        QString::number(line.qty) + quantityUnit, formatNumber(line.hargaSatuan),
                        formatNumber(line.margin)});
    return rows;
}

SheetTable LaporanTambahStock::sheet(const std::vector<LaporanTambahStockModel> &records)
{
    SheetTable table{
        QStringList{QStringLiteral("No Inv"), QStringLiteral("Tanggal")} + headersOf(tambahStockColumns), {}};
    for (const LaporanTambahStockModel &delivery : records) {
        // Declared inside the delivery loop to restart at 1 as the printed numbering does. The
        // invoice number and date stand on each row, so a row still tells its delivery after the
        // sheet is sorted.
        qint64 number = 0;
        for (const TambahStockLine &line : delivery.detailBarang)
            table.rows.push_back({delivery.noKirim, dayCell(delivery.tanggal), ++number, line.barcode,
                                  line.namaBarang, line.qty, line.hargaSatuan, line.margin});
    }
    return table;
}
