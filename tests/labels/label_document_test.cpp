/*
 * Builds label PDFs from a few sample items and reads them back: the words, the number of filled
 * rectangles and, where the command line tools are installed, the barcodes on the rendered sheets.
 * pdfOf makes the job, checks that it isn't refused and hands it to LabelDocument, whose bytes the
 * tests inspect. Layouts are indexes into LabelSheetLayout::common(). Start labels count from 1,
 * while the positions given to labelRect count from 0.
 */
#include "label_pdf_reading.h"
#include "support/pdf_reading.h"

#include "domain/label/label_document.h"

#include <gtest/gtest.h>

namespace
{

QByteArray pdfOf(int layout, int start, std::vector<LabelItem> items)
{
    LabelJob job(LabelSheetLayout::common()[size_t(layout)], start, std::move(items));
    // The refusal is read here because the next line moves the job away. EXPECT records a failure
    // but doesn't leave the function.
    EXPECT_FALSE(job.refusal()) << job.refusal().value_or(QString()).toStdString();
    return LabelDocument(std::move(job), DocumentFonts::shipped()).write();
}

// One sample of each symbology, all fitting the smallest label.
const std::vector<LabelItem> samples = {
    {QStringLiteral("SABUN MANDI"), 12500, QStringLiteral("4006381333931"), 1},
    {QStringLiteral("PASTA GIGI"), 8000, QStringLiteral("96385074"), 2},
    {QStringLiteral("KOPI BUBUK"), 23750, QStringLiteral("036000291452"), 1},
    {QStringLiteral("TEH CELUP"), 5000, QStringLiteral("BRG42"), 1},
    {QStringLiteral("GULA PASIR"), 14000, QStringLiteral("8990001000001"), 1},
};

TEST(LabelDocument, AScannerReadsEveryBarcodeBackOnEveryLayout)
{
    if (!labelpdf::toolsPresent())
        GTEST_SKIP() << "pdftoppm and zbarimg (poppler-utils, zbar-tools) are missing";
    const QStringList expected = {
        QStringLiteral("EAN-13:4006381333931"), QStringLiteral("EAN-8:96385074"),
        QStringLiteral("EAN-8:96385074"),       QStringLiteral("UPC-A:036000291452"),
        QStringLiteral("CODE-128:BRG42"),       QStringLiteral("CODE-128:8990001000001"),
    };
    for (size_t layout = 0; layout < LabelSheetLayout::common().size(); ++layout) {
        const LabelSheetLayout &sheet = LabelSheetLayout::common()[layout];
        SCOPED_TRACE(sheet.name.toStdString());
        // Started near the end of the sheet, so the labels run onto a second sheet too.
        const int start = sheet.labelsPerSheet() - 2;
        // With 21 labels a sheet the start is 19, so three of the six labels take positions 18 to
        // 20 and three go on the second sheet.
        EXPECT_EQ(
            labelpdf::decodedLabels(pdfOf(int(layout), start, samples), sheet, start, int(expected.size())),
            expected);
    }
}

TEST(LabelDocument, NamesPricesAndDigitsComeInLabelOrderWithOneRectanglePerBar)
{
    const QByteArray pdf = pdfOf(2, 1, samples);
    EXPECT_EQ(
        labelpdf::wordsInDrawingOrder(pdf, 0),
        QString(
            "SABUN MANDI Rp 12.500 4006381333931 PASTA GIGI Rp 8.000 96385074 PASTA GIGI Rp 8.000 96385074 "
            "KOPI BUBUK Rp 23.750 036000291452 TEH CELUP Rp 5.000 BRG42 GULA PASIR Rp 14.000 8990001000001")
            .split(QLatin1Char(' ')));
    int bars = 0;
    for (const LabelItem &item : samples)
        bars += int(item.copies * BarcodeSymbol::encode(item.barcode)->bars().size());
    // EAN and UPC have two bars a digit and six for the guards: 30 with twelve digits drawn, 22
    // for EAN-8. BRG42 makes 7 Code 128 values and 8990001000001 makes 10, at three bars each plus
    // four for the stop. In total 30 + 44 + 30 + 25 + 34 = 163.
    EXPECT_EQ(bars, 30 + 2 * 22 + 30 + (7 * 3 + 4) + (10 * 3 + 4));
    // Equality also rules out other filled rectangles, such as a frame or a background.
    EXPECT_EQ(labelpdf::rectangleCount(pdf), bars);
}

// The words of the first page inside a label's box, in points.
QStringList wordsIn(const PdfReading &reading, const QRectF &labelMm)
{
    const double k = 72 / 25.4;
    const QRectF box(labelMm.x() * k, labelMm.y() * k, labelMm.width() * k, labelMm.height() * k);
    QStringList found;
    // Both corners have to lie inside, so a word that runs over the label's edge is missing from
    // the result.
    for (const PdfReading::Word &word : reading.words(0))
        if (box.contains(QPointF(word.left, word.top)) && box.contains(QPointF(word.right, word.bottom)))
            found << word.text;
    return found;
}

TEST(LabelDocument, TheFirstLabelGoesWhereTheSheetIsFedAgain)
{
    const LabelSheetLayout &layout = LabelSheetLayout::common()[0];
    // Start label 8 is position 7, the middle of the third row of three; 6 and 8 are its
    // neighbours in that row.
    const PdfReading reading(pdfOf(0, 8, {samples[0]}));
    ASSERT_EQ(reading.pageCount(), 1);
    EXPECT_EQ(reading.pageSize(0), QSizeF(595.28, 841.89));
    EXPECT_EQ(wordsIn(reading, layout.labelRect(7)),
              QStringList({"SABUN", "MANDI", "Rp", "12.500", "4006381333931"}));
    for (int position : {0, 6, 8})
        EXPECT_TRUE(wordsIn(reading, layout.labelRect(position)).isEmpty()) << position;
}

TEST(LabelDocument, OddItemsStillMakeAReadableLabel)
{
    const QString longName = QString(QStringLiteral("DETERJEN CAIR ")).repeated(15).left(200);
    const QByteArray pdf =
        pdfOf(3, 1, {{QString(), 0, QString(), 1}, {longName, 0, QStringLiteral("4006381333931"), 1}});
    const PdfReading reading(pdf);
    const LabelSheetLayout &layout = LabelSheetLayout::common()[3];
    // An item without a barcode: its price and "Tanpa Barcode", no bars.
    EXPECT_EQ(wordsIn(reading, layout.labelRect(0)), QStringList({"Rp", "0", "Tanpa", "Barcode"}));
    // The long name takes two lines, cut with an ellipsis, above the price and the digits.
    const QStringList second = wordsIn(reading, layout.labelRect(1));
    ASSERT_GE(second.size(), 4);
    EXPECT_EQ(second.mid(second.size() - 3), QStringList({"Rp", "0", "4006381333931"}));
    const QString name = second.mid(0, second.size() - 3).join(QLatin1Char(' '));
    EXPECT_TRUE(name.startsWith(QStringLiteral("DETERJEN CAIR DETERJEN"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral("…"))) << name.toStdString();
    EXPECT_LT(name.size(), 60);
    // Counts the lines of the name by the distinct tops of its words. The ellipsis is chopped off
    // before the search, since longName doesn't contain it.
    QList<double> tops;
    for (const PdfReading::Word &word : reading.words(0))
        if (longName.contains(word.text.chopped(word.text.endsWith(QStringLiteral("…")) ? 1 : 0)) &&
            !tops.contains(word.top))
            tops << word.top;
    EXPECT_EQ(tops.size(), 2);
    EXPECT_EQ(labelpdf::rectangleCount(pdf), 30);
    if (labelpdf::toolsPresent()) {
        // Two labels are scanned but one line comes back, as the label without a barcode gives the
        // scanner nothing.
        EXPECT_EQ(labelpdf::decodedLabels(pdf, layout, 1, 2),
                  QStringList({QStringLiteral("EAN-13:4006381333931")}));
    }
}

} // namespace
