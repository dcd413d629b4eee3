#include "pages/laporan/laporan_tambah_stock.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

constexpr auto text = ColumnFit::share;
using Line = detailBarangTambahStock;
constexpr auto left = TextAlign::left;
constexpr auto right = TextAlign::right;
constexpr double groupGap = 5;      // points after each delivery
constexpr double storeLineSize = 5; // this document prints "PASAR KELOWARNA" small
const std::vector<ReportColumn> columns = {
    {"No", 1, left},   {"Barcode", 2, left},     {"Nama Barang", 3, left, text},
    {"Qty", 2, right}, {"Hrg Satuan", 2, right}, {"Margin", 2, right},
};

} // namespace

PdfContent LaporanTambahStock::build(const std::vector<LaporanTambahStockModel> &records,
                                     const QString &period, double verticalUnit)
{
    std::vector<std::vector<qint64>> margins;
    PdfContent body;
    for (const LaporanTambahStockModel &delivery : records) {
        std::vector<QStringList> rows = lineRows(delivery.detailBarang, QStringLiteral(" PCS"));
        margins.push_back(amountsOf(delivery.detailBarang, &Line::margin));

        body.emplace_back(TextLine{QStringLiteral("No Inv : ") + delivery.noKirim +
                                       QStringLiteral(" - Tanggal : ") +
                                       Helper::convertDateIndo(delivery.tanggal),
                                   {},
                                   left});
        body.emplace_back(reportTable(columns, std::move(rows), 18, 15));
        body.emplace_back(
            reportBand(columns, {"", "", "Sub Total", "", "", calculateTotalFromList(true, margins.back())},
                       10 * verticalUnit));
        body.emplace_back(Gap{groupGap});
    }
    body.emplace_back(reportBand(columns,
                                 {"", "", "Grand Total", "", "", calculateGrandTotalFromList(true, margins)},
                                 10 * verticalUnit));
    ReportHeading heading{title, period};
    heading.secondStoreLineSize = storeLineSize;
    return ReportFrame::build(heading, std::move(body), verticalUnit);
}

std::vector<QStringList> LaporanTambahStock::lineRows(const std::vector<Line> &lines,
                                                      const QString &quantityUnit)
{
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    int number = 0;
    for (const Line &line : lines)
        rows.push_back({QString::number(++number), line.barcode, line.namaBarang,
                        QString::number(line.qty) + quantityUnit, formatNumber(line.hargaSatuan),
                        formatNumber(line.margin)});
    return rows;
}

SheetTable LaporanTambahStock::sheet(const std::vector<LaporanTambahStockModel> &records)
{
    SheetTable table{QStringList{QStringLiteral("No Inv"), QStringLiteral("Tanggal")} + headersOf(columns),
                     {}};
    for (const LaporanTambahStockModel &delivery : records) {
        qint64 number = 0;
        for (const Line &line : delivery.detailBarang)
            table.rows.push_back({delivery.noKirim, dayCell(delivery.tanggal), ++number, line.barcode,
                                  line.namaBarang, line.qty, line.hargaSatuan, line.margin});
    }
    return table;
}
