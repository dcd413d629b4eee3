#include "pages/laporan/laporan_penjualan_kasir.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "utility/helper.h"

PdfContent LaporanPenjualanKasir::build(const std::vector<LaporanPenjualanKasirModel> &records,
                                        const QString &period, double verticalUnit)
{
    using Day = LaporanPenjualanKasirModel;
    constexpr auto left = TextAlign::left;
    constexpr auto right = TextAlign::right;
    static const std::vector<ReportColumn> columns = {
        {"Kasir", 2, left},       {"Tanggal", 2, left},     {"Sub Total", 3, right}, {"Diskon", 2, right},
        {"Harga Beli", 3, right}, {"Total Jual", 3, right}, {"Margin", 3, right},
    };
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    for (const Day &day : records)
        rows.push_back({day.kasir, day.tanggal, formatNumber(day.subTotal), formatNumber(day.diskon),
                        formatNumber(day.hargaBeli), formatNumber(day.totalJual), formatNumber(day.margin)});

    Band totals;
    totals.texts = {"",
                    "Grand Total",
                    calculateTotalFromList(true, amountsOf(records, &Day::subTotal)),
                    calculateTotalFromList(true, amountsOf(records, &Day::diskon)),
                    calculateTotalFromList(true, amountsOf(records, &Day::hargaBeli)),
                    calculateTotalFromList(true, amountsOf(records, &Day::totalJual)),
                    calculateTotalFromList(true, amountsOf(records, &Day::margin))};
    for (const ReportColumn &column : columns) {
        totals.flex.push_back(column.flex);
        totals.alignments.emplace_back(column.align);
    }
    totals.height = 10 * verticalUnit;

    PdfContent body;
    body.emplace_back(reportTable(columns, std::move(rows), 10 * verticalUnit, 12));
    body.emplace_back(std::move(totals));
    return ReportFrame::build({QStringLiteral("LAPORAN KASIR PERIODE"), period}, std::move(body),
                              verticalUnit);
}
