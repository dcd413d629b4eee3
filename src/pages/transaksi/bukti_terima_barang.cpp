/*
 * Turns the lines of a transaction into the ordered blocks of a receipt. BuktiTerimaBarang adds up
 * the amounts and then appends texts, gaps and the table from top to bottom, so the order of its
 * statements is the order of the blocks. Gaps and row heights follow the screen's vertical unit,
 * while the column widths are fixed.
 */
#include "pages/transaksi/bukti_terima_barang.h"

#include "domain/services/shared_preferences_service.h"
#include "platform/screen_util.h"
#include "utility/helper.h"

namespace
{

TextLine line(QString text, TextAlign align = TextAlign::left)
{
    return TextLine{std::move(text), TextStyle{FontFace::regular, 8}, align};
}

// Widths in points of the 535-point line of a portrait page: a 13-digit barcode, a 40-character
// name in capitals, a quantity up to 9,999, a price up to 9,999,999, an amount up to 99,999,999
// and each heading word stay on one line.
TextTable linesTable(const std::vector<TransaksiModel> &lines, double verticalUnit)
{
    TextTable table;
    // Headers, widths, alignments and the cells of each row are matched by position, so a new
    // column needs an entry at the same place in all four.
    table.headers = {"No", "Kode", "Nama Barang", "Kirim Satuan", "Qty", "Harga", "Jumlah", "Kondisi"};
    // The widths add up to 535, the full line, so one flex unit is one point; a wider column has
    // to take its points from another.
    table.flex = {26, 77, 208, 42, 31, 51, 56, 44};
    table.alignments = {TextAlign::left,  TextAlign::left,  TextAlign::left,  TextAlign::center,
                        TextAlign::right, TextAlign::right, TextAlign::right, TextAlign::left};
    table.headerHeight = 10 * verticalUnit;
    table.cellHeight = 12 * verticalUnit;
    table.rows.reserve(lines.size());
    int number = 0;
    for (const TransaksiModel &item : lines)
        table.rows.push_back({QString::number(++number), item.kodeBarcode, item.namaBarang, item.kodeSatuan,
                              QString::number(item.qty), formatNumber(item.hargaJual),
                              formatNumber(item.jumlah), item.kondisi});
    return table;
}

} // namespace

PdfContent BuktiTerimaBarang(const std::vector<TransaksiModel> &lines, const QString &number,
                             const QString &title, bool signature)
{
    const double unit = ScreenUtil::scaleHeight();
    // Sums the stored jumlah of each line instead of multiplying quantity by price. With no lines
    // the total is 0 and the receipt still has its headings.
    qint64 grandTotal = 0;
    for (const TransaksiModel &item : lines)
        grandTotal += item.jumlah;

    PdfContent content;
    content.emplace_back(TextLine{title, TextStyle{FontFace::bold, ScreenUtil::sp(7)}, TextAlign::left});
    content.emplace_back(Gap{4 * unit});
    content.emplace_back(line(QStringLiteral("NOMOR : ") + number));
    content.emplace_back(Gap{2 * unit});
    content.emplace_back(line(QStringLiteral("TANGGAL : ") + Helper::getToday()));
    content.emplace_back(Gap{4 * unit});
    content.emplace_back(linesTable(lines, unit));
    content.emplace_back(Gap{3 * unit});
    content.emplace_back(line(QStringLiteral("Grand Total : ") + formatNumber(grandTotal), TextAlign::right));
    content.emplace_back(Gap{3 * unit});
    content.emplace_back(line(QStringLiteral("Dibuat Oleh,")));
    content.emplace_back(line(SharedPreferencesService().getUserID()));
    content.emplace_back(line(Helper::getTodayDetail()));
    // Added whether or not a signature line follows.
    content.emplace_back(Gap{25 * unit});
    if (signature)
        content.emplace_back(line(QStringLiteral("Penerima: ______________________"), TextAlign::right));
    return content;
}
