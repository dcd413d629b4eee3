/*
 * Renders a receipt to PDF bytes and reads its text back line by line, so the tests judge what
 * lands on the paper rather than the page's own data. Both tests go through printed(), which hides
 * the rendering and lets them compare plain strings, amounts and row numbers included.
 */
#include "support/pdf_reading.h"

#include "domain/services/pdf/document_fonts.h"
#include "domain/services/pdf/generate_pdf.h"
#include "pages/transaksi/bukti_terima_barang.h"

#include <gtest/gtest.h>

namespace
{

QStringList printed(const std::vector<TransaksiModel> &lines, bool signature)
{
    const GeneratePDF document("bukti-transaksi", BuktiTerimaBarang(lines, "TS-1", "BUKTI", signature), false,
                               DocumentFonts::shipped());
    return PdfReading(document.generatePDF()).allLines();
}

TEST(ReceiptTest, ALongBarcodeANameOfFortyCapitalsAndBigAmountsStayOnOneLine)
{
    const TransaksiModel line{"8991234567890",
                              "SABUN MANDI LIFEBUOY TOTAL PROTECT 100GR",
                              "RUSAK",
                              12,
                              "PCS",
                              1000000,
                              12000000,
                              "-",
                              "",
                              "KIRIM TOKO"};
    const QStringList lines = printed({line, line}, true);
    // The same line is given twice, but the printed row number makes the first row unique, hence a
    // count of 1. If the name or an amount wrapped, no whole line would match and the count would
    // be 0.
    EXPECT_EQ(lines.count("1 8991234567890 SABUN MANDI LIFEBUOY TOTAL PROTECT 100GR PCS 12 1,000,000 "
                          "12,000,000 RUSAK"),
              1)
        << lines.join('\n').toStdString();
    // The total is the sum of the stored amounts.
    EXPECT_TRUE(lines.contains("Grand Total : 24,000,000"));
    EXPECT_TRUE(lines.last().startsWith("Penerima: ___"));
}

TEST(ReceiptTest, ManyLinesFlowOverPagesAndTheFooterFollowsTheLastRow)
{
    std::vector<TransaksiModel> lines(
        120, TransaksiModel{"8991", "SABUN", "-", 1, "PCS", 2500, 2500, "-", "", "KIRIM TOKO"});
    const QStringList text = printed(lines, false);
    EXPECT_TRUE(text.contains("120 8991 SABUN PCS 1 2,500 2,500 -"));
    EXPECT_TRUE(text.contains("Grand Total : 300,000"));
    // Both texts were found just above, so neither index is -1 and the comparison really tests
    // their order.
    EXPECT_GT(text.indexOf("Grand Total : 300,000"), text.indexOf("120 8991 SABUN PCS 1 2,500 2,500 -"));
    EXPECT_FALSE(text.last().startsWith("Penerima"));
}

} // namespace
