/*
 * Lists promotion uses as one printed table and as spreadsheet rows, both in the order of the
 * records and under the same headings. No amounts are summed; the print differs mainly in its own
 * title size and in showing the quantity as text.
 */
#include "pages/laporan/laporan_promo.h"

#include "domain/services/pdf/report_frame.h"
#include "pages/laporan/report_table.h"
#include "platform/screen_util.h"
#include "utility/adaptive_text.h"

namespace
{

using namespace reportcolumns;
// Cells are matched to these columns by position, in build as well as in sheet.
const std::vector<ReportColumn> promoColumns = {
    {"No Promo", 2, left}, {"No Faktur", 2, left},  {"Promo", 3, left, text},     {"Hadiah", 3, left, text},
    {"Barcode", 2, left},  {"Nama", 2, left, text}, {"Qty", 1, TextAlign::right},
};

} // namespace

PdfContent LaporanPromo::build(const std::vector<LaporanPromoResponseModel> &records, const QString &period,
                               double verticalUnit)
{
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    for (const LaporanPromoResponseModel &use : records)
        rows.push_back({use.kodePromo, use.noTransaksi, use.deskripsi, use.hadiah, use.barcode,
                        use.namaBarang, QString::number(use.quantity)});
    PdfContent body;
    body.emplace_back(reportTable(promoColumns, std::move(rows), 16, 15));
    // Worked out on each call, so it uses the screen scale at the time of printing. The invoice,
    // cashier and stock reports leave this third frame value out and take its default.
    const double titleSize = adaptiveText(11, ScreenUtil::r(100));
    return ReportFrame::build({title, period, titleSize}, std::move(body), verticalUnit);
}

SheetTable LaporanPromo::sheet(const std::vector<LaporanPromoResponseModel> &records)
{
    SheetTable table{headersOf(promoColumns), {}};
    // The quantity stays a number here, where build has to turn it into text for the table.
    for (const LaporanPromoResponseModel &use : records)
        table.rows.push_back({use.kodePromo, use.noTransaksi, use.deskripsi, use.hadiah, use.barcode,
                              use.namaBarang, use.quantity});
    return table;
}
