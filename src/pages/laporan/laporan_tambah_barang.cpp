/*
 * Lays out the items added per day, either as the body of a printed document or as the rows of a
 * spreadsheet. Both outputs take their headings from one column list, and cells are matched to it
 * by position alone, so a change to the list has to be followed in every row and band below.
 */
#include "pages/laporan/laporan_tambah_barang.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

using namespace reportcolumns;
using TambahBarangItem = detailTambahBarangLaporan;
const std::vector<ReportColumn> tambahBarangColumns = {
    {"Kode Barang", 1, left}, {"Kode Barcode", 2, left}, {"Nama Barang", 3, left, text},
    {"Quantity", 1, right},   {"Satuan", 1, left},       {"Supplier", 2, left, text},
};

} // namespace

PdfContent LaporanTambahBarang::build(const std::vector<LaporanTambahBarangModel> &records,
                                      const QString &period, double verticalUnit)
{
    // Both totals count item lines, not quantities.
    std::vector<qint64> lineCounts;
    PdfContent body;
    for (const LaporanTambahBarangModel &day : records) {
        std::vector<QStringList> rows;
        rows.reserve(day.detailBarang.size());
        for (const TambahBarangItem &item : day.detailBarang)
            rows.push_back({item.kodeBarang, item.barcode, item.namaBarang, QString::number(item.quantity),
                            item.satuan, item.namaSupplier});
        // Pushed before the day's band is made, since the band reads it back with back(). Days of
        // 3 and 2 lines print "Total : 3" and "Total : 2" and leave {3, 2} for the grand total; a
        // day without items counts as 0.
        lineCounts.push_back(qint64(day.detailBarang.size()));

        body.emplace_back(
            TextLine{QStringLiteral("Tanggal : ") + Helper::convertDateIndo(day.tanggal), {}, left});
        body.emplace_back(reportTable(tambahBarangColumns, std::move(rows), 18, 15));
        body.emplace_back(
            reportBand(tambahBarangColumns,
                       {"", "", "", "", "", QStringLiteral("Total : ") + QString::number(lineCounts.back())},
                       10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    body.emplace_back(
        reportBand(tambahBarangColumns,
                   {"", "", "", QStringLiteral("Grand Total : ") + calculateTotalFromList(false, lineCounts)},
                   10 * verticalUnit));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanTambahBarang::sheet(const std::vector<LaporanTambahBarangModel> &records)
{
    SheetTable table{QStringList{QStringLiteral("Tanggal")} + headersOf(tambahBarangColumns), {}};
    // The date is repeated on each row, in the extra first column. A day without items gives no
    // row here, while the printed document still shows its date and a total of 0.
    for (const LaporanTambahBarangModel &day : records)
        for (const TambahBarangItem &item : day.detailBarang)
            table.rows.push_back({dayCell(day.tanggal), item.kodeBarang, item.barcode, item.namaBarang,
                                  item.quantity, item.satuan, item.namaSupplier});
    return table;
}
