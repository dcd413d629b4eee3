// Every report document over the widest values a shop realistically has: amounts of 13 digits,
// 18-character invoice numbers and codes, long names. No amount, number, code or date may be
// split over two lines; names may wrap, but between their words.
#include "support/pdf_reading.h"

#include "domain/services/pdf/generate_pdf.h"
#include "pages/laporan/laporan_detail_penjualan_barang.h"
#include "pages/laporan/laporan_fast_moving.h"
#include "pages/laporan/laporan_gabungan_stocking.h"
#include "pages/laporan/laporan_margin_per_barang.h"
#include "pages/laporan/laporan_margin_per_faktur.h"
#include "pages/laporan/laporan_penjualan_faktur.h"
#include "pages/laporan/laporan_penjualan_kasir.h"
#include "pages/laporan/laporan_persediaan_barang.h"
#include "pages/laporan/laporan_promo.h"
#include "pages/laporan/laporan_rekap_penjualan_barang.h"
#include "pages/laporan/laporan_stock_opname.h"
#include "pages/laporan/laporan_tambah_barang.h"
#include "pages/laporan/laporan_tambah_stock.h"
#include "utility/helper.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

const QString period = QStringLiteral("01-12-2026 s/d 14-12-2026");
// Two rows of this value add up to 19,999,999,999,998, which has 14 digits and is still far inside
// the range of qint64.
constexpr qint64 big = 9'999'999'999'999; // 13 digits
const QString amount = formatNumber(big);
// The total of two rows holding big, in the form most total bands print it. The space after "Rp."
// is part of the value, so a break between the currency and the number also counts as a split.
const QString twice = QStringLiteral("Rp. ") + formatNumber(2 * big);
const QString invoice1 = QStringLiteral("FJ20261201-0000001"); // 18 characters
// Differs from invoice1 in its last digit only, so each of the two rows has to be found by itself.
const QString invoice2 = QStringLiteral("FJ20261201-0000002");
const QString code = QStringLiteral("BRG-2026-000012345");
const QString barcode = QStringLiteral("899123456789012345");
const QString day = QStringLiteral("2026-12-01");
const QString name = QStringLiteral("KOPI BUBUK ARABIKA GAYO PREMIUM KEMASAN HEMAT ISI ULANG 1 KG");
const QString supplier = QStringLiteral("PT SUMBER MAKMUR SENTOSA ABADI JAYA");
const QString cashier = QStringLiteral("ADMINISTRATOR TOKO");

// One report document and what must survive its layout. The content is built only when the case
// runs, inside linesOf().
struct Case {
    const char *what;
    std::function<PdfContent()> build;
    bool landscape;
    QStringList whole; // each on one line, unbroken
    // False for documents without an item name column, where looking for the words of the name
    // would fail for no reason.
    bool printsName = true;
};

// Goes through the finished PDF and reads its text back, because line breaks are decided only when
// the content is laid out at its real column widths.
QStringList linesOf(const Case &c)
{
    return PdfReading(GeneratePDF(QStringLiteral("uji"), c.build(), c.landscape, DocumentFonts::shipped())
                          .generatePDF())
        .allLines();
}

// A value stands whole when a line holds it between word boundaries.
bool standsWhole(const QStringList &lines, const QString &value)
{
    // A match inside a longer number does not count. For "99999" in the line "199999 99999", the
    // match at 1 follows a digit and is rejected, then the search resumes one character on and
    // accepts the match at 7, after a space and at the end of the line. Only spaces and the ends
    // of the line are boundaries, so a sign or a comma next to the value rejects it too.
    for (const QString &line : lines) {
        for (qsizetype at = line.indexOf(value); at >= 0; at = line.indexOf(value, at + 1)) {
            const qsizetype end = at + value.size();
            if ((at == 0 || line[at - 1] == u' ') && (end == line.size() || line[end] == u' ')) return true;
        }
    }
    return false;
}

TEST(ReportCells, NoValueOfAnyDocumentIsSplitOverTwoLines)
{
    using MarginLine = detailBarangLaporanMarginPerFakturModel;
    const MarginLine marginLine{code, name, 99999, big, big, big, big};
    const detailMarginBarangModel marginSale{day, 99999, big, big, big, big, big, big};
    const detailBarangTambahStock stockLine{barcode, name, 99999, big, big};
    const detailTambahBarangLaporan newItem{code, barcode, name, QStringLiteral("PCS"), supplier, 99999};
    // The negative quantity puts a sign in front of the widest count. The document gets this line
    // twice, so it must print both -99,999 and the sum -199,998.
    const DetailBarang counted{
        barcode, big, QStringLiteral("PCS"), code, name, 99999, 99999, -99999, "10:00:00", "SO1", "TOKO"};
    StockOpnameModel count;
    count.location = QStringLiteral("TOKO");
    count.noStockOpname = invoice1;
    count.detailBarang = {counted, counted};

    // Builders that need the samples above capture them by reference, which holds because the
    // cases run before this function returns. The others use only the constants of the namespace
    // and capture nothing. Most cases have two equal rows, so that a total is wider than the
    // amounts it adds up.
    const std::vector<Case> cases = {
        {"sales by invoice",
         [] {
             // This grand total is printed without "Rp.", so it is spelled out with its label
             // instead of using twice. The label and the number must share one line.
             return LaporanPenjualanFaktur::build(
                 {{invoice1, day, "12-01 22:04", cashier, big, big, big, big},
                  {invoice2, day, "12-01 22:05", cashier, big, big, big, big}},
                 period, 2);
         },
         false,
         {invoice1, invoice2, day, "12-01 22:04", amount, "Grand Total : " + formatNumber(2 * big)},
         false},
        {"sales by item, detail",
         [] {
             return LaporanDetailPenjualanBarang::build({{name,
                                                          {{invoice1, day, cashier, 99999, big, big, big},
                                                           {invoice2, day, cashier, 99999, big, big, big}}}},
                                                        period, 2);
         },
         false,
         {invoice1, invoice2, day, "99999", amount, twice}},
        {"sales by item, summary",
         [] {
             // One group of two lines, so the grand total is twice big.
             return LaporanRekapPenjualanBarang::build(
                 {{{{name, day, big, 99999, big, big}, {name, day, big, 99999, big, big}}}}, period, 2);
         },
         false,
         {day, amount, twice}},
        {"cashiers",
         [] {
             return LaporanPenjualanKasir::build(
                 {{cashier, day, big, big, big, big, big}, {cashier, day, big, big, big, big, big}}, period,
                 2);
         },
         false,
         {day, amount, twice},
         false},
        {"promotions",
         [] {
             // The record starts with the barcode, while the printed row starts with the promotion
             // code and the invoice number. The long name fills the promotion, the gift and the
             // item, so three columns of one row wrap at once. The quantity is printed without a
             // thousands separator, and there is no total to look for.
             return LaporanPromo::build({{barcode, name, name, code, name, invoice1, 99999}}, period, 2);
         },
         false,
         {barcode, code, invoice1, "99999"}},
        {"margin per invoice",
         [&] {
             return LaporanMarginPerFaktur::build({{invoice1, day, big, {marginLine, marginLine}}}, period,
                                                  2);
         },
         false,
         {code, amount, twice, "No Inv : " + invoice1}},
        {"margin per item",
         [&] {
             return LaporanMarginPerBarang::build({{code, name, {marginSale, marginSale}}}, period, 2);
         },
         false,
         {day, amount, twice}},
        {"best sellers",
         [] {
             return LaporanFastMoving::build({{barcode, name, big, big, big, 99999, big, big},
                                              {barcode, name, big, big, big, 99999, big, big}},
                                             period, 2);
         },
         false,
         {barcode, amount, twice}},
        {"stock added",
         [&] {
             // The subtotal adds up the last field of the lines, so two copies of stockLine give
             // twice big.
             return LaporanTambahStock::build(
                 {{invoice1, "2026-12-01T10:00:00.000Z", {stockLine, stockLine}}}, period, 2);
         },
         false,
         {barcode, amount, twice}},
        {"items added",
         [&] {
             return LaporanTambahBarang::build({{"2026-12-01T00:00:00.000Z", {newItem, newItem}}}, period, 2);
         },
         false,
         {code, barcode, "99999"}},
        {"damaged goods",
         [&] {
             return WasteRetur::build({{invoice1, "2026-12-01T08:00:00.000Z", {stockLine, stockLine}}},
                                      period, 2);
         },
         false,
         {barcode, amount, twice}},
        {"stock on hand",
         [] {
             // The only landscape case. With one row and no totals band, the plain amounts are the
             // widest numbers here, and the discount 12.5 must keep its percent sign attached.
             return LaporanPersediaanBarang::build(
                 {{code, barcode, name, supplier, big, day, big, 12.5, big, big, big}}, "14-12-2026", 2);
         },
         true,
         {code, barcode, day, amount, "12.5%"}},
        {"stock count",
         [&] { return LaporanStockOpname::build({count}, period, 2); },
         false,
         {barcode, "-99,999", "-199,998"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = linesOf(c);
        for (const QString &value : c.whole)
            EXPECT_TRUE(standsWhole(lines, value)) << value.toStdString() << "\n in:\n"
                                                   << lines.mid(0, 40).join('\n').toStdString();
        // Names wrap between words, never inside one.
        const QStringList words = lines.join(' ').split(' ');
        // The words come from all lines joined by spaces, so a name wrapped between words still
        // yields whole words. If PREMIUM were broken into PREM and IUM, the list would hold the
        // two pieces and not the word.
        if (!c.printsName) continue;
        for (const QString &word : name.split(' '))
            EXPECT_TRUE(words.contains(word)) << word.toStdString();
    }
}

} // namespace
