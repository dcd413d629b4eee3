#include "pages/laporan/laporan_fast_moving.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

constexpr auto text = ColumnFit::share;
using Item = LaporanBestSellerModel;
constexpr auto left = TextAlign::left;
constexpr auto right = TextAlign::right;
const std::vector<ReportColumn> columns = {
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
    for (const Item &item : records)
        rows.push_back({QString::number(++number), item.barcode, item.namaBarang, QString::number(item.stock),
                        formatNumber(item.hargaBeli), formatNumber(item.subTotalBeli),
                        QString::number(item.qtyJual), formatNumber(item.hargaJual),
                        formatNumber(item.subTotalJual)});
    PdfContent body;
    body.emplace_back(reportTable(columns, std::move(rows), 20, 12));
    body.emplace_back(reportBand(columns,
                                 {"", "", "Total Fast Moving",
                                  calculateTotalFromList(false, amountsOf(records, &Item::stock)),
                                  calculateTotalFromList(true, amountsOf(records, &Item::hargaBeli)),
                                  calculateTotalFromList(true, amountsOf(records, &Item::subTotalBeli)),
                                  calculateTotalFromList(false, amountsOf(records, &Item::qtyJual)),
                                  calculateTotalFromList(true, amountsOf(records, &Item::hargaJual)),
                                  calculateTotalFromList(true, amountsOf(records, &Item::subTotalJual))},
                                 20));
    return ReportFrame::build({title, period}, std::move(body), verticalUnit);
}

SheetTable LaporanFastMoving::sheet(const std::vector<LaporanBestSellerModel> &records)
{
    SheetTable table{headersOf(columns), {}};
    qint64 number = 0;
    for (const Item &item : records)
        table.rows.push_back({++number, item.barcode, item.namaBarang, item.stock, item.hargaBeli,
                              item.subTotalBeli, item.qtyJual, item.hargaJual, item.subTotalJual});
    return table;
}
