/*
 * Builds each report document from small hand-made records, renders it to PDF and reads the text
 * back to check titles, headings, rows and totals. Tests fill a table of Document cases, and
 * expectDocument() takes each through build(), pdfOf() and PdfReading before it compares. Filled
 * and empty periods are both covered. Further tests measure the size of title words, the sign of a
 * negative total and the landscape page. The amounts are small enough to add up by hand, so an
 * expected total can be traced to its rows.
 */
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
#include "pages/laporan/laporan_tambah_barang.h"
#include "pages/laporan/laporan_tambah_stock.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

const QString july = QStringLiteral("01-07-2023 s/d 31-07-2023");

QByteArray pdfOf(const PdfContent &content, bool landscape = false)
{
    return GeneratePDF(QStringLiteral("uji"), content, landscape, DocumentFonts::shipped()).generatePDF();
}

// Renders in portrait, so a document that is meant to be landscape still gets its text checked in
// the narrower page. The page size has a test of its own.
QStringList printed(const PdfContent &content)
{
    return PdfReading(pdfOf(content)).allLines();
}

// The total serves as both the subtotal and the final total, although the discount is 100. The row
// must print the values as given: F1 shows 1,500, 100, 0 and again 1,500, so a document that
// worked the total out itself would be noticed. The time comes before the cashier in the record
// but after the cashier in the printed row.
LaporanSalesModel invoice(const QString &number, qint64 total)
{
    return {number, "2023-07-03", "07-03 22:04", "ANI", total, total, 100, 0};
}

// The unit price is always 1,000 and the discount 0, so the subtotal follows the quantity: 2
// pieces give 2,000.
DetailFakturSalesItemModel itemSale(const QString &number, qint64 qty)
{
    return {number, "2023-07-03", "ANI", qty, 1000, 0, 1000 * qty};
}

// The discount of 50 is taken once per line, not per piece: 4 pieces at 500 give 2,000 - 50 =
// 1,950.
DetailLaporanSalesItemModel groupLine(const QString &name, qint64 qty)
{
    return {name, "2023-07-03", 500, qty, 50, 500 * qty - 50};
}

// What one document is built from and what its PDF must contain. Headings are checked word by word
// and texts as whole phrases.
struct Document {
    const char *what;
    std::function<PdfContent()> build;
    // Words found anywhere: a heading or a band label wraps in a narrow column, and a wrapped cell
    // reads as lines above and below the rest of its row.
    QStringList headings;
    QStringList texts; // each found within one line
    // Checked in the line with "Tanggal : " in front. A document that is dated by a single day
    // sets its own value here.
    QString period = july;
};

void expectDocument(const Document &document)
{
    SCOPED_TRACE(document.what);
    const QStringList lines = printed(document.build());
    const QString all = lines.join('|');
    // The date line and "Dibuat Oleh," are added to the texts of each case, so both are also
    // demanded of an empty document. Since the lines are joined with '|', a text cannot match
    // across two of them.
    for (const QString &text : document.texts + QStringList{"Tanggal : " + document.period, "Dibuat Oleh,"})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n in: " << lines.join('\n').toStdString();
    // Here the order of the words is lost on purpose: "NO FAKTUR" passes when NO and FAKTUR stand
    // on different lines, as long as neither word is broken.
    const QStringList words = lines.join(' ').split(' ');
    for (const QString &heading : document.headings)
        for (const QString &word : heading.split(' '))
            EXPECT_TRUE(words.contains(word))
                << word.toStdString() << "\n in: " << lines.join('\n').toStdString();
}

// A heading wraps between its words, never inside one.
const QStringList invoiceHeadings = {"NO FAKTUR", "TGL FAKTUR", "KASIR",  "JAM",
                                     "SUB TOTAL", "DISC PROMO", "PMBLTN", "TOTAL JUAL"};
const QStringList detailHeadings = {"No Fak.Jual", "Tanggal",  "Kasir",    "Qty",
                                    "Harga Jual",  "Potongan", "Sub Total"};
const QStringList summaryHeadings = {"No",         "Tanggal",    "Nama Barang", "Qty",
                                     "Harga Jual", "Disc Promo", "Sub Total"};
const QStringList cashierHeadings = {"Kasir",      "Tanggal",    "Sub Total", "Diskon",
                                     "Harga Beli", "Total Jual", "Margin"};
const QStringList promoHeadings = {"No Promo", "No Faktur", "Promo", "Hadiah", "Barcode", "Nama", "Qty"};

TEST(ReportDocumentTest, EachSalesDocumentPrintsItsRowsBandsAndTotals)
{
    // Labels such as "Grand" and "Total" are added to the headings where the band's first cell may
    // wrap, and the numbers of that band are then looked for without the label.
    const std::vector<Document> documents = {
        {"invoices",
         [] {
             return LaporanPenjualanFaktur::build({invoice("F1", 1500), invoice("F2", 2500)}, july, 2);
         },
         invoiceHeadings,
         {"LAPORAN PENJUALAN - NO FAKTUR", "F1 2023-07-03 ANI 07-03 22:04 1,500 100 0 1,500",
          "Grand Total : 4,000"}},
        {"items in detail",
         [] {
             // Totals add up each column, the unit price included. KOPI BUBUK has two sales of 1
             // and 2 pieces at 1,000, so its band reads 3, 2,000, 0 and 3,000. With the 5 pieces
             // of TEH the grand total reads 8, 3,000, 0 and 8,000.
             return LaporanDetailPenjualanBarang::build(
                 {{"KOPI BUBUK", {itemSale("F1", 1), itemSale("F2", 2)}}, {"TEH", {itemSale("F3", 5)}}}, july,
                 2);
         },
         detailHeadings + QStringList{"Grand", "Total"},
         {"LAPORAN PENJUALAN - BARANG", "Nama Barang : KOPI BUBUK", "F2 2023-07-03 ANI 2 1,000 0 2,000",
          "Total 3 Rp. 2,000 Rp. 0 Rp. 3,000", "Nama Barang : TEH", "Total 5 Rp. 1,000 Rp. 0 Rp. 5,000",
          "8 Rp. 3,000 Rp. 0 Rp. 8,000"}},
        {"items in summary",
         [] {
             // Row numbers start again in each group: GULA is 2 in the first group and SUSU is 1
             // in the second. The grand total spans both groups, with quantities 2 + 1 + 4 = 7,
             // discounts 3 x 50 = 150 and subtotals 950 + 450 + 1,950 = 3,350.
             return LaporanRekapPenjualanBarang::build(
                 {{{groupLine("TEH", 2), groupLine("GULA", 1)}}, {{groupLine("SUSU", 4)}}}, july, 2);
         },
         summaryHeadings,
         {"LAPORAN PENJUALAN - BARANG", "2 2023-07-03 GULA 1 500 50 450", "1 2023-07-03 SUSU 4 500 50 1,950",
          "Grand Total 7 Rp. 1,500 Rp. 150 Rp. 3,350"}},
        {"cashiers",
         [] {
             // With one row the totals repeat its numbers, now with "Rp." in front. The figures
             // agree with each other: 1,250,000 - 5,000 = 1,245,000, and less the 900,000 it cost
             // leaves 345,000.
             return LaporanPenjualanKasir::build(
                 {{"ANI", "2023-07-03", 1250000, 5000, 900000, 1245000, 345000}}, july, 2);
         },
         cashierHeadings + QStringList{"Grand", "Total"},
         {"LAPORAN KASIR PERIODE", "ANI 2023-07-03 1,250,000 5,000 900,000 1,245,000 345,000",
          "Rp. 1,250,000 Rp. 5,000 Rp. 900,000 Rp. 1,245,000 Rp. 345,000"}},
        {"promotions",
         [] {
             // This document has no totals band, so only the title and the row are expected. The
             // row prints the fields in another order than the record holds them, starting with
             // the promotion code and the invoice.
             return LaporanPromo::build({{"899", "BELI 2 GRATIS 1", "GELAS", "PRM01", "SABUN", "F7", 3}},
                                        july, 2);
         },
         promoHeadings,
         {"LAPORAN PENJUALAN PROMO", "PRM01 F7 BELI 2 GRATIS 1 GELAS 899 SABUN 3"}},
    };
    for (const Document &document : documents)
        expectDocument(document);
}

// The total of nothing is 0: an empty period prints the frame, the headings and zero totals.
TEST(ReportDocumentTest, AnEmptyPeriodPrintsTheFrameWithZeroTotals)
{
    // The two item documents list no column headings here, only their totals band, because their
    // rows come in groups and there is no group. The promotions have no totals, so their title and
    // headings are what is left.
    const std::vector<Document> documents = {
        {"invoices",
         [] { return LaporanPenjualanFaktur::build({}, july, 2); },
         invoiceHeadings,
         {"LAPORAN PENJUALAN - NO FAKTUR", "Grand Total : 0"}},
        {"items in detail",
         [] { return LaporanDetailPenjualanBarang::build({}, july, 2); },
         {"Grand", "Total"},
         {"LAPORAN PENJUALAN - BARANG", "0 Rp. 0 Rp. 0 Rp. 0"}},
        {"items in summary",
         [] { return LaporanRekapPenjualanBarang::build({}, july, 2); },
         {},
         {"LAPORAN PENJUALAN - BARANG", "Grand Total 0 Rp. 0 Rp. 0 Rp. 0"}},
        {"cashiers",
         [] { return LaporanPenjualanKasir::build({}, july, 2); },
         cashierHeadings + QStringList{"Grand", "Total"},
         {"LAPORAN KASIR PERIODE", "Rp. 0 Rp. 0 Rp. 0 Rp. 0 Rp. 0"}},
        {"promotions",
         [] { return LaporanPromo::build({}, july, 2); },
         promoHeadings,
         {"LAPORAN PENJUALAN PROMO"}},
    };
    for (const Document &document : documents)
        expectDocument(document);
}

using MarginLine = detailBarangLaporanMarginPerFakturModel;
using MarginSale = detailMarginBarangModel;
using StockLine = detailBarangTambahStock;

// The date is fixed, since the tests vary only the number, the discount and the lines. The
// discount belongs to the whole invoice and is not part of any line's margin.
LaporanMarginPerFakturModel marginInvoice(const QString &number, qint64 discount,
                                          std::vector<MarginLine> lines)
{
    return {number, "2023-07-03", discount, std::move(lines)};
}

// The line margin is price less cost, times the quantity: (1,500 - 1,000) x 2 = 1,000 for K1 and
// 500 for K2. The two add up to 1,500, and the discount of 200 is taken off only after that, which
// gives the expected grand total of 1,300.
const std::vector<LaporanMarginPerFakturModel> twoInvoices = {
    marginInvoice("F1", 200, {{"K1", "KOPI", 2, 1000, 2000, 1500, 1000}}),
    marginInvoice("F2", 0, {{"K2", "TEH", 1, 500, 500, 1000, 500}}),
};
// The record holds the margin before the discount, but the row prints the discount first: 900, 100
// becomes "100 900". The margin is already net here: 3,000 sold - 2,000 cost - 100 discount = 900.
// The totals are therefore plain sums, 900 + 500 = 1,400.
const std::vector<LaporanMarginBarangModel> twoItems = {
    {"K1", "KOPI", {{"2023-07-03", 2, 1000, 2000, 1500, 3000, 900, 100}}},
    {"K2", "TEH", {{"2023-07-04", 1, 500, 500, 1000, 1000, 500, 0}}},
};
// The stock of 50 takes no part in the amounts: 2,000 is 2 sold pieces at a cost of 1,000, and
// 3,000 is the same pieces at 1,500. The totals add up the columns, so stock gives 55 and quantity
// sold 3.
const std::vector<LaporanBestSellerModel> bestSellers = {
    {"8991", "KOPI", 50, 1000, 2000, 2, 1500, 3000},
    {"8992", "TEH", 5, 500, 500, 1, 1000, 1000},
};
// Subtotals add up the last field, not quantity times price: 200 + 50 = 250 for K001 and 30 for
// K002, together 280. The lines carry no unit, yet the row is expected to read "12 PCS", so the
// document adds it.
const std::vector<LaporanTambahStockModel> deliveries = {
    {"K001", "2023-07-03T10:00:00.000Z", {{"8991", "KOPI", 12, 1000, 200}, {"8992", "TEH", 1, 500, 50}}},
    {"K002", "2023-07-04T10:00:00.000Z", {{"8993", "GULA", 3, 800, 30}}},
};

// Three equal items on each of two days. The totals count lines and not pieces: each item has a
// quantity of 5, but a day's total is 3 and the grand total 6.
std::vector<LaporanTambahBarangModel> newItemDays()
{
    const detailTambahBarangLaporan item{"K1", "8991", "KOPI", "PCS", "PT ABC", 5};
    return {{"2023-07-03T00:00:00.000Z", {item, item, item}},
            {"2023-07-04T00:00:00.000Z", {item, item, item}}};
}

// A single shipment, so its subtotal and the grand total are both 100 + 40 = 140.
const std::vector<LaporanGabunganStockingModel> damagedGoods = {
    {"D1", "2023-07-03T08:00:00.000Z", {{"8991", "KOPI", 2, 1000, 100}, {"8992", "TEH", 4, 500, 40}}},
};

// Words are compared with their case, so "kode" has to stay in small letters, unlike "Kode" in the
// best seller headings.
const QStringList marginInvoiceHeadings = {"No",       "kode",  "Nama Barang", "Qty",
                                           "Hrg Beli", "Modal", "Hrg Jual",    "Margin"};
const QStringList marginItemHeadings = {"Tanggal",  "Qty",    "Hrg Beli", "Modal",
                                        "Hrg Jual", "Dijual", "Diskon",   "Margin"};
const QStringList bestSellerHeadings = {"No",       "Kode",      "Nama Barang", "Stock",
                                        "Hrg.Beli", "Sub Total", "Qty Jual",    "Hrg Jual"};
const QStringList stockLineHeadings = {"No", "Barcode", "Nama Barang", "Qty", "Margin"};
const QStringList newItemHeadings = {"Kode Barang", "Kode Barcode", "Nama Barang",
                                     "Quantity",    "Satuan",       "Supplier"};

TEST(ReportDocumentTest, EachMarginAndStockDocumentPrintsItsRowsBandsAndTotals)
{
    const std::vector<Document> documents = {
        {"margin per invoice",
         [] { return LaporanMarginPerFaktur::build(twoInvoices, july, 2); },
         marginInvoiceHeadings + QStringList{"Sub", "Total", "Potongan", "Promo", "Grand"},
         {"LAPORAN GROSS MARGIN PER FAKTUR", "No Inv : F1 / Tanggal : 2023-07-03",
          "1 K1 KOPI 2 1,000 2,000 1,500 1,000", "2 Rp. 1,000 Rp. 2,000 Rp. 1,500 Rp. 1,000",
          "3 Rp. 1,500 Rp. 2,500 Rp. 2,500 Rp. 1,500", "Rp. 200", "Rp. 1,300"}},
        {"margin per item",
         [] { return LaporanMarginPerBarang::build(twoItems, july, 2); },
         marginItemHeadings + QStringList{"Sub", "Total", "Grand", "2023-07-03"},
         {"LAPORAN GROSS MARGIN PER BARANG", "Kode : K1 / KOPI", "2 1,000 2,000 1,500 3,000 100 900",
          "2 Rp. 1,000 Rp. 2,000 Rp. 1,500 Rp. 3,000 Rp. 100 Rp. 900",
          "3 Rp. 1,500 Rp. 2,500 Rp. 2,500 Rp. 4,000 Rp. 100 Rp. 1,400"}},
        {"best sellers",
         [] { return LaporanFastMoving::build(bestSellers, july, 2); },
         bestSellerHeadings + QStringList{"Total", "Fast", "Moving"},
         {"LAPORAN STOCK BEST SELLER", "1 8991 KOPI 50 1,000 2,000 2 1,500 3,000",
          "55 Rp. 1,500 Rp. 2,500 3 Rp. 2,500 Rp. 4,000"}},
        {"stock added",
         [] { return LaporanTambahStock::build(deliveries, july, 2); },
         stockLineHeadings + QStringList{"Hrg", "Satuan", "Sub", "Total", "Grand"},
         {"LAPORAN TAMBAH STOCK", "No Inv : K001 - Tanggal : 03-07-2023", "1 8991 KOPI 12 PCS 1,000 200",
          "Sub Total Rp. 250", "Sub Total Rp. 30", "Grand Total Rp. 280"}},
        {"items added",
         [] { return LaporanTambahBarang::build(newItemDays(), july, 2); },
         newItemHeadings,
         {"LAPORAN TAMBAH BARANG", "Tanggal : 03-07-2023", "Tanggal : 04-07-2023",
          "K1 8991 KOPI 5 PCS PT ABC", "Total : 3", "Grand Total : 6"}},
        {"damaged goods",
         [] { return WasteRetur::build(damagedGoods, july, 2); },
         stockLineHeadings + QStringList{"Harga", "Satuan"},
         {"LAPORAN WASTE BARANG RUSAK", "No Kirim : D1 - Tanggal : 03-07-2023", "1 8991 KOPI 2 1,000 100",
          "Sub Total : Rp. 140", "Grand Total : Rp. 140"}},
        {"stock on hand",
         [] {
             // The records carry a whole and a broken discount to pin both forms, "10%" and
             // "12.5%", without needless decimals. This document shows the stock on one day, so it
             // takes a date where the others take a period.
             return LaporanPersediaanBarang::build(
                 {{"K1", "8991", "SABUN", "PT ABC", 1000, "JULI", 1500, 12.5, 100, 1200, 1},
                  {"K2", "8992", "SIKAT", "PT ABC", 500, "JULI", 700, 10, 0, 3, 0}},
                 "14-12-2026", 2);
         },
         {"Kode", "Nama", "Barang", "Hrg.Beli", "Last", "Jual", "Hrg.Jual", "Disc", "DiscRp", "Stock", "Toko",
          "Retur"},
         {"LAPORAN PERSEDIAAN BARANG", "K1 8991 SABUN PT ABC 1,000 JULI 1,500 12.5% 100 1,200 1",
          "K2 8992 SIKAT PT ABC 500 JULI 700 10% 0 3 0"},
         "14-12-2026"},
    };
    for (const Document &document : documents)
        expectDocument(document);
}

// The promotion discounts can outweigh the margins: the grand total then goes below zero.
TEST(ReportDocumentTest, ANegativeGrossMarginIsWrittenWithItsSign)
{
    // The margin is 2,000 - 1,000 = 1,000 and the discount 1,200, which leaves -200. The sign
    // stands before the currency, "-Rp. 200", and the discount itself is printed as a positive
    // number.
    const QStringList lines = printed(LaporanMarginPerFaktur::build(
        {marginInvoice("F1", 1200, {{"K1", "KOPI", 1, 1000, 1000, 2000, 1000}})}, july, 2));
    const QString all = lines.join('|');
    EXPECT_TRUE(all.contains("Potongan Promo Rp. 1,200")) << all.toStdString();
    EXPECT_TRUE(all.contains("Grand Total -Rp. 200")) << all.toStdString();
}

TEST(ReportDocumentTest, AnEmptyMarginOrStockPeriodPrintsTheFrameWithZeroTotals)
{
    // Damaged goods go through MutasiRetur here and through WasteRetur in the filled test, so both
    // titles are covered. Stock added, items added and damaged goods print their rows under a band
    // per delivery or day, and with no data only the title and the grand total are expected of
    // them.
    const std::vector<Document> documents = {
        {"margin per invoice",
         [] { return LaporanMarginPerFaktur::build({}, july, 2); },
         {"Potongan", "Promo"},
         {"LAPORAN GROSS MARGIN PER FAKTUR", "Total 0 Rp. 0 Rp. 0 Rp. 0 Rp. 0", "Rp. 0",
          "Grand Total Rp. 0"}},
        {"margin per item",
         [] { return LaporanMarginPerBarang::build({}, july, 2); },
         {"Grand", "Total"},
         {"LAPORAN GROSS MARGIN PER BARANG", "0 Rp. 0 Rp. 0 Rp. 0 Rp. 0 Rp. 0 Rp. 0"}},
        {"best sellers",
         [] { return LaporanFastMoving::build({}, july, 2); },
         bestSellerHeadings,
         {"LAPORAN STOCK BEST SELLER", "0 Rp. 0 Rp. 0 0 Rp. 0 Rp. 0"}},
        {"stock added",
         [] { return LaporanTambahStock::build({}, july, 2); },
         {},
         {"LAPORAN TAMBAH STOCK", "Grand Total Rp. 0"}},
        {"items added",
         [] { return LaporanTambahBarang::build({}, july, 2); },
         {},
         {"LAPORAN TAMBAH BARANG", "Grand Total : 0"}},
        {"damaged goods",
         [] { return MutasiRetur::build({}, july, 2); },
         {},
         {"LAPORAN MUTASI BARANG RUSAK", "Grand Total : Rp. 0"}},
    };
    for (const Document &document : documents)
        expectDocument(document);
}

// The height of the first word `text` printed, in points.
double heightOf(const PdfReading &pdf, const QString &text)
{
    for (const PdfReading::Word &word : pdf.words(0))
        if (word.text == text) return word.bottom - word.top;
    ADD_FAILURE() << text.toStdString();
    return 0;
}

TEST(ReportDocumentTest, TitleAndHeaderSizesFollowTheDocument)
{
    struct Case {
        const char *what;
        PdfContent content;
        QString word;
        double points; // its size, against the 8 pt of "TIRAMBANG"
    };
    // Empty documents are enough, because the title and the store line are printed without any
    // rows.
    const std::vector<Case> cases = {
        {"margin per invoice", LaporanMarginPerFaktur::build({}, july, 2), "GROSS", 10},
        {"margin per item", LaporanMarginPerBarang::build({}, july, 2), "GROSS", 10},
        {"best sellers", LaporanFastMoving::build({}, july, 2), "BEST", 11},
        {"stock added, its title", LaporanTambahStock::build({}, july, 2), "TAMBAH", 11},
        {"stock added, its small store line", LaporanTambahStock::build({}, july, 2), "KELOWARNA", 5},
        {"items added, its store line", LaporanTambahBarang::build({}, july, 2), "KELOWARNA", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PdfReading pdf(pdfOf(c.content));
        // The box of a word is not exactly as high as its font size, so two heights from one page
        // are compared instead, and the font's own proportions cancel out. A title of 10 points
        // should give 10 / 8 = 1.25 and one of 11 points 1.375, so a tolerance of 0.04 still tells
        // neighbouring sizes apart.
        EXPECT_NEAR(heightOf(pdf, c.word) / heightOf(pdf, "TIRAMBANG"), c.points / 8, 0.04);
    }
}

TEST(ReportDocumentTest, StockOnHandIsA4Landscape)
{
    // The orientation comes from the document class itself, so this fails if that constant is
    // changed.
    const PdfReading pdf(
        pdfOf(LaporanPersediaanBarang::build({}, "14-12-2026", 2), LaporanPersediaanBarang::landscape));
    // The page size is read only from a PDF that could be opened. A4 is 297 by 210 mm, which at 72
    // points to the inch is 841.89 by 595.28, here with the long side as the width.
    ASSERT_TRUE(pdf.isValid());
    EXPECT_NEAR(pdf.pageSize(0).width(), 841.89, 0.01);
    EXPECT_NEAR(pdf.pageSize(0).height(), 595.28, 0.01);
    EXPECT_TRUE(pdf.allLines().join('|').contains("Tanggal : 14-12-2026"));
}

} // namespace
