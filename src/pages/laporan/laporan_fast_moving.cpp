/*
 * Lays out the best sellers as one printed table with a totals band, and as spreadsheet rows. Both
 * forms keep the order of the records they are given and number them from 1, so the number is the
 * item's place in that order. The printed cells are formatted text, while the sheet gets the
 * amounts as numbers and no totals row.
 */
#include "pages/laporan/laporan_fast_moving.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using FastMovingItem = LaporanBestSellerModel;
// The two "Sub Total" columns differ only by position: the first belongs to the purchase price,
// the second to the selling price. Cells are matched to columns by order, so rows and totals must
// keep it.
const std::vector<ReportColumn> fastMovingColumns = {
    {"No", 1, left},        {"Kode", 2, left},      {"Nama Barang", 3, left, text},
    {"Stock", 2, right},    {"Hrg.Beli", 2, right}, {"Sub Total", 2, right},
    {"Qty Jual", 2, right}, {"Hrg Jual", 2, right}, {"Sub Total", 2, right},
};

} // namespace

PdfContent LaporanFastMoving::build(const std::vector<LaporanBestSellerModel> &records, const QString &period,
                                    double verticalUnit)
{
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    int number = 0;
    for (const FastMovingItem &item : records)
        rows.push_back({QString::number(++number), item.barcode, item.namaBarang, QString::number(item.stock),
                        formatNumber(item.hargaBeli), formatNumber(item.subTotalBeli),
                        QString::number(item.qtyJual), formatNumber(item.hargaJual),
                        formatNumber(item.subTotalJual)});
    PdfContent body;
    body.emplace_back(reportTable(fastMovingColumns, std::move(rows), 20, 12));
    // The totals are taken from the records, as the rows hold only text and have already been
    // moved into the table.
    body.emplace_back(
        reportBand(fastMovingColumns,
                   {"", "", "Total Fast Moving",
                    calculateTotalFromList(false, amountsOf(records, &FastMovingItem::stock)),
                    calculateTotalFromList(true, amountsOf(records, &FastMovingItem::hargaBeli)),
                    calculateTotalFromList(true, amountsOf(records, &FastMovingItem::subTotalBeli)),
                    calculateTotalFromList(false, amountsOf(records, &FastMovingItem::qtyJual)),
                    calculateTotalFromList(true, amountsOf(records, &FastMovingItem::hargaJual)),
                    calculateTotalFromList(true, amountsOf(records, &FastMovingItem::subTotalJual))},
                   20));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanFastMoving::sheet(const std::vector<LaporanBestSellerModel> &records)
{
    SheetTable table{headersOf(fastMovingColumns), {}};
    // Raised before use, so the first record gets 1, as in the printed table.
    qint64 number = 0;
    for (const FastMovingItem &item : records)
        table.rows.push_back({++number, item.barcode, item.namaBarang, item.stock, item.hargaBeli,
                              item.subTotalBeli, item.qtyJual, item.hargaJual, item.subTotalJual});
    return table;
}
