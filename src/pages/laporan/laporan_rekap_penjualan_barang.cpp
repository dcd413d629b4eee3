#include "pages/laporan/laporan_rekap_penjualan_barang.h"

#include "domain/services/pdf/band_builders.h"
#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

namespace
{

constexpr double groupGap = 5; // points after each group's table

// The table of one group, with the heading row repeated for every group.
TextTable RekapTableWidget(const std::vector<DetailLaporanSalesItemModel> &lines)
{
    constexpr auto left = TextAlign::left;
    constexpr auto right = TextAlign::right;
    static const std::vector<ReportColumn> columns = {
        {"No", 1, left},          {"Tanggal", 2, left},     {"Nama Barang", 3, left}, {"Qty", 2, right},
        {"Harga Jual", 2, right}, {"Disc Promo", 2, right}, {"Sub Total", 2, right},
    };
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    int number = 0;
    for (const DetailLaporanSalesItemModel &line : lines)
        rows.push_back({QString::number(++number), line.tanggal, line.namaBarang, QString::number(line.qty),
                        Helper::formatCurrencyIDR(line.hargaJual), Helper::formatCurrencyIDR(line.diskon),
                        Helper::formatCurrencyIDR(line.subTotal)});
    return reportTable(columns, std::move(rows), 10, 14);
}

} // namespace

PdfContent LaporanRekapPenjualanBarang::build(const std::vector<LaporanSalesItemModel> &records,
                                              const QString &period, double verticalUnit)
{
    using Line = DetailLaporanSalesItemModel;
    std::vector<std::vector<qint64>> quantities, prices, discounts, subTotals;
    PdfContent body;
    for (const LaporanSalesItemModel &group : records) {
        body.emplace_back(RekapTableWidget(group.detailBarang));
        body.emplace_back(Gap{groupGap});
        quantities.push_back(amountsOf(group.detailBarang, &Line::qty));
        prices.push_back(amountsOf(group.detailBarang, &Line::hargaJual));
        discounts.push_back(amountsOf(group.detailBarang, &Line::diskon));
        subTotals.push_back(amountsOf(group.detailBarang, &Line::subTotal));
    }
    body.emplace_back(RekapTableHeadOnlyWidget(
        {"", "", "Grand Total", calculateGrandTotalFromList(false, quantities),
         calculateGrandTotalFromList(true, prices), calculateGrandTotalFromList(true, discounts),
         calculateGrandTotalFromList(true, subTotals)}));
    return ReportFrame::build({QStringLiteral("LAPORAN PENJUALAN - BARANG"), period}, std::move(body),
                              verticalUnit);
}
