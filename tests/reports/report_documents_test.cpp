#include "support/pdf_reading.h"

#include "domain/services/pdf/generate_pdf.h"
#include "pages/laporan/laporan_detail_penjualan_barang.h"
#include "pages/laporan/laporan_penjualan_faktur.h"
#include "pages/laporan/laporan_penjualan_kasir.h"
#include "pages/laporan/laporan_promo.h"
#include "pages/laporan/laporan_rekap_penjualan_barang.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

const QString july = QStringLiteral("01-07-2023 s/d 31-07-2023");

QStringList printed(const PdfContent &content)
{
    return PdfReading(
               GeneratePDF(QStringLiteral("uji"), content, false, DocumentFonts::shipped()).generatePDF())
        .allLines();
}

LaporanSalesModel invoice(const QString &number, qint64 total)
{
    return {number, "2023-07-03", "07-03 22:04", "ANI", total, total, 100, 0};
}

DetailFakturSalesItemModel itemSale(const QString &number, qint64 qty)
{
    return {number, "2023-07-03", "ANI", qty, 1000, 0, 1000 * qty};
}

DetailLaporanSalesItemModel groupLine(const QString &name, qint64 qty)
{
    return {name, "2023-07-03", 500, qty, 50, 500 * qty - 50};
}

struct Document {
    const char *what;
    std::function<PdfContent()> build;
    // Words found anywhere: a heading or a band label wraps in a narrow column, and a wrapped cell
    // reads as lines above and below the rest of its row.
    QStringList headings;
    QStringList texts; // each found within one line
};

void expectDocument(const Document &document)
{
    SCOPED_TRACE(document.what);
    const QStringList lines = printed(document.build());
    const QString all = lines.join('|');
    for (const QString &text : document.texts + QStringList{"Tanggal : " + july, "Dibuat Oleh,"})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << "\n in: " << lines.join('\n').toStdString();
    const QStringList words = lines.join(' ').split(' ');
    for (const QString &heading : document.headings)
        for (const QString &word : heading.split(' '))
            EXPECT_TRUE(words.contains(word))
                << word.toStdString() << "\n in: " << lines.join('\n').toStdString();
}

// "KASIR" is wider than its column and breaks into "KASI" and "R".
const QStringList invoiceHeadings = {"NO FAKTUR", "TGL FAKTUR", "KASI",   "R",         "JAM",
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
             return LaporanRekapPenjualanBarang::build(
                 {{{groupLine("TEH", 2), groupLine("GULA", 1)}}, {{groupLine("SUSU", 4)}}}, july, 2);
         },
         summaryHeadings,
         {"LAPORAN PENJUALAN - BARANG", "2 2023-07-03 GULA 1 500 50 450", "1 2023-07-03 SUSU 4 500 50 1,950",
          "Grand Total 7 Rp. 1,500 Rp. 150 Rp. 3,350"}},
        {"cashiers",
         [] {
             return LaporanPenjualanKasir::build(
                 {{"ANI", "2023-07-03", 1250000, 5000, 900000, 1245000, 345000}}, july, 2);
         },
         cashierHeadings + QStringList{"Grand", "Total"},
         {"LAPORAN KASIR PERIODE", "ANI 2023-07-03 1,250,000 5,000 900,000 1,245,000 345,000",
          "Rp. 1,250,000 Rp. 5,000 Rp. 900,000 Rp. 1,245,000 Rp. 345,000"}},
        {"promotions",
         [] {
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

} // namespace
