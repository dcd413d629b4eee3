/*
 * Lays out small documents with GeneratePDF, reads the bytes back through PdfReading and checks
 * page sizes, the order of lines and the positions of words. Content goes in as a list of text
 * lines, tables and bands, and laidOut turns it into bytes, so the assertions see what a PDF
 * reader would extract. Positions are in points, with top values growing down the page. Tables
 * come from two builders: one sets width factors alone, the other also says which columns must
 * keep their values whole.
 */
#include "support/pdf_reading.h"

#include "domain/services/pdf/generate_pdf.h"
#include "utility/helper.h"

#include <QtConcurrentRun>
#include <gtest/gtest.h>

namespace
{

// A4 is 210 mm wide, and 210 / 25.4 * 72 = 595.276 points.
constexpr double portraitWidth = 595.28;
constexpr double rightEdge = portraitWidth - 30; // the right margin

QByteArray laidOut(PdfContent content, bool landscape = false)
{
    return GeneratePDF(QStringLiteral("uji"), std::move(content), landscape, DocumentFonts::shipped())
        .generatePDF();
}

// Leaves alignments and fits at their defaults; a test that depends on column fits builds its
// table with fitted instead.
TextTable table(QStringList headers, std::vector<QStringList> rows, std::vector<double> flex)
{
    TextTable result;
    result.headers = std::move(headers);
    result.rows = std::move(rows);
    result.flex = std::move(flex);
    return result;
}

TextLine text(const QString &content)
{
    return TextLine{content, {}, TextAlign::left};
}

TEST(PdfLayout, PagesAreA4InTheChosenOrientation)
{
    for (const bool landscape : {false, true}) {
        const PdfReading pdf(laidOut({text(QStringLiteral("ISI"))}, landscape));
        ASSERT_TRUE(pdf.isValid());
        ASSERT_EQ(pdf.pageCount(), 1);
        const QSizeF size = pdf.pageSize(0);
        // The tolerance admits sizes rounded to two decimals: the exact width 595.2756 is 0.0044
        // away from 595.28.
        EXPECT_NEAR(size.width(), landscape ? 841.89 : 595.28, 0.005) << landscape;
        EXPECT_NEAR(size.height(), landscape ? 595.28 : 841.89, 0.005) << landscape;
    }
}

TEST(PdfLayout, TextIsRealTextInBothEmbeddedFaces)
{
    // Parentheses and backslashes have a meaning of their own inside PDF strings and the accented
    // letters lie outside ASCII, so the third line fails if escaping or the character mapping is
    // wrong.
    const PdfReading pdf(laidOut({TextLine{QStringLiteral("KARSELA 4"), {FontFace::bold, 8}, TextAlign::left},
                                  text(QStringLiteral("Tanggal : 03-07-2023 s/d 04-07-2023")),
                                  text(QStringLiteral("Rp. 1,250,000 (ÀÉÎ) [x] {y} \\ 50%"))}));
    EXPECT_EQ(pdf.lines(0),
              QStringList({QStringLiteral("KARSELA 4"), QStringLiteral("Tanggal : 03-07-2023 s/d 04-07-2023"),
                           QStringLiteral("Rp. 1,250,000 (ÀÉÎ) [x] {y} \\ 50%")}));
    const auto fonts = pdf.fonts();
    // The bold line needs one face and the two lines with the default style share the other, hence
    // exactly two fonts.
    ASSERT_EQ(fonts.size(), 2u);
    for (const auto &[name, embedded] : fonts) {
        EXPECT_TRUE(embedded) << name.toStdString();
        EXPECT_TRUE(name.contains(QStringLiteral("DejaVu"))) << name.toStdString();
    }
}

TEST(PdfLayout, ALongTableContinuesWithItsHeaderAndTheNextBlockFollowsItsLastRow)
{
    std::vector<QStringList> rows;
    // Two hundred rows are enough to overflow the first page, which the page count below confirms
    // before the header is checked per page.
    for (int i = 1; i <= 200; ++i)
        rows.push_back({QString::number(i), QStringLiteral("BARANG %1").arg(i)});
    const PdfReading pdf(laidOut({table({QStringLiteral("No"), QStringLiteral("Nama")}, rows, {1, 3}),
                                  text(QStringLiteral("SESUDAH TABEL"))}));
    ASSERT_GE(pdf.pageCount(), 2);
    QStringList seen;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QStringList lines = pdf.lines(page);
        // Has to stop the test here, because first() must not be called on an empty list.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("No Nama")) << "page " << page;
        // Dropping the repeated header from each page leaves the body alone, so the joined pages
        // must give rows 1 to 200 once each, in order, followed by the closing text.
        seen << lines.mid(1);
    }
    QStringList expected;
    for (int i = 1; i <= 200; ++i)
        expected << QStringLiteral("%1 BARANG %1").arg(i);
    expected << QStringLiteral("SESUDAH TABEL");
    EXPECT_EQ(seen, expected);
}

TEST(PdfLayout, NoRowIsSplitAcrossTwoPages)
{
    std::vector<QStringList> rows;
    // Each row prints as two lines carrying the same number, which makes a row cut by a page break
    // recognisable.
    for (int i = 0; i < 120; ++i)
        rows.push_back({QStringLiteral("BARIS %1\nLANJUTAN %1").arg(i)});
    const PdfReading pdf(laidOut({text(QStringLiteral("JUDUL")), table({QStringLiteral("Isi")}, rows, {1})}));
    ASSERT_GE(pdf.pageCount(), 2);
    int next = 0;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        QStringList lines = pdf.lines(page);
        if (page == 0) lines.removeFirst(); // the title
        // value(0) gives an empty string for a page without lines, so such a page fails here
        // instead of reading out of range.
        ASSERT_EQ(lines.value(0), QStringLiteral("Isi"));
        // One header plus two lines per row is an odd count: three rows give 7 lines. The loop
        // below relies on it, since with an even count its last lines[i + 1] would lie past the
        // end.
        ASSERT_EQ(lines.size() % 2, 1) << "page " << page << " ends inside a row";
        for (qsizetype i = 1; i < lines.size(); i += 2, ++next) {
            EXPECT_EQ(lines[i], QStringLiteral("BARIS %1").arg(next));
            EXPECT_EQ(lines[i + 1], QStringLiteral("LANJUTAN %1").arg(next));
        }
    }
    // The counter runs on across pages, so 120 means that no row was lost or repeated at a break.
    EXPECT_EQ(next, 120);
}

TEST(PdfLayout, ALongCellTextWrapsInsideItsColumnWithNothingCut)
{
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("KATA%1").arg(i, 2, 10, QLatin1Char('0'));
    // Without a space there is nowhere to wrap, so this text has to be broken inside the word to
    // stay in its column. Its row also has one cell fewer than the table has columns.
    const QString longWord(150, QLatin1Char('X'));
    const PdfReading pdf(
        laidOut({table({QStringLiteral("Nama"), QStringLiteral("Kanan")},
                       {{words.join(QLatin1Char(' ')), QStringLiteral("B")}, {longWord}}, {1, 1})}));
    // The first of two equal columns ends at 30 + 535.28 / 2 = 297.64, and the 5 points of cell
    // padding bring the limit for text to 292.64.
    const double columnRight = 30 + (portraitWidth - 60) / 2 - 5;
    QStringList wordsSeen;
    QString longSeen;
    int wordLines = 0;
    double lastTop = -1;
    for (const PdfReading::Word &word : pdf.words(0)) {
        if (word.text.startsWith(QStringLiteral("KATA"))) {
            wordsSeen << word.text;
            EXPECT_LE(word.right, columnRight + 0.01) << word.text.toStdString();
            // A word counts as starting a new line when its top is more than one point below the
            // previous word's, so small differences within a line are ignored.
            wordLines += word.top > lastTop + 1 ? 1 : 0;
            lastTop = word.top;
        } else if (word.text.startsWith(QLatin1Char('X'))) {
            longSeen += word.text;
            EXPECT_LE(word.right, columnRight + 0.01);
        }
    }
    EXPECT_EQ(wordsSeen, words);
    EXPECT_GT(wordLines, 2);
    // The pieces are joined in reading order; equality shows that breaking the word neither
    // dropped a character nor added a hyphen.
    EXPECT_EQ(longSeen, longWord);
}

TEST(PdfLayout, ARowTallerThanAPageIsSplitBetweenItsLinesAndEnds)
{
    QStringList lines;
    // One cell with 300 lines cannot fit on a page, so moving the row to the next page would never
    // help and it must be split between its lines.
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
    const PdfReading pdf(laidOut(
        {table({QStringLiteral("Isi")}, {{lines.join(QLatin1Char('\n'))}, {QStringLiteral("AKHIR")}}, {1})}));
    ASSERT_GE(pdf.pageCount(), 4);
    // The upper bound catches a layout that starts new pages without filling them; six pages still
    // means about 50 lines on each.
    ASSERT_LE(pdf.pageCount(), 6);
    QStringList seen;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QStringList pageLines = pdf.lines(page);
        EXPECT_EQ(pageLines.value(0), QStringLiteral("Isi"));
        seen << pageLines.mid(1);
    }
    EXPECT_EQ(seen, lines + QStringList{QStringLiteral("AKHIR")});
}

// Alignments follow the number of factors, not of texts, so a band with five texts and seven
// factors gets seven: the first left, the others right.
Band band(QStringList texts, std::vector<double> flex, double height)
{
    Band result;
    result.texts = std::move(texts);
    result.flex = std::move(flex);
    for (size_t i = 0; i < result.flex.size(); ++i)
        result.alignments.emplace_back(i == 0 ? TextAlign::left : TextAlign::right);
    result.height = height;
    return result;
}

// Without column fits, a band's texts share the width by the first factors alone.
TEST(PdfLayout, ABandWithFewerTextsPutsItsLastRightAlignedTextAtTheRightMargin)
{
    constexpr double unit = 4;
    struct Case {
        const char *what;
        Band band;
        double minimumHeight;
    };
    // In the first case the five texts use the factors 2, 2, 1, 1, 2, which sum to 8, and so fill
    // the whole width. Counting all seven factors, which sum to 12, would end the last text at two
    // thirds of it.
    const std::vector<Case> cases = {
        {"seven columns, five texts", band({"", "TOTAL", "", "", "1,500"}, {2, 2, 1, 1, 2, 2, 2}, 10), 10},
        {"eight columns, four texts", band({"", "TOTAL", "", "1,500"}, {1, 2, 3, 2, 3, 3, 3, 3}, 10 * unit),
         10 * unit},
        {"eight columns, two texts", band({"TOTAL", "1,500"}, {2, 2, 3, 3, 3, 3, 3, 3}, 10 * unit),
         10 * unit},
        {"six columns, five texts", band({"", "TOTAL", "", "1,500", "2,000"}, {1, 2, 3, 2, 2, 2}, 10 * unit),
         10 * unit},
    };
    for (const Case &c : cases) {
        const PdfReading pdf(laidOut({c.band, text(QStringLiteral("SESUDAH"))}));
        const std::vector<PdfReading::Word> words = pdf.words(0);
        const auto last = std::find_if(words.begin(), words.end(), [&](const PdfReading::Word &w) {
            return w.text == c.band.texts.last();
        });
        ASSERT_NE(last, words.end()) << c.what;
        // The text ends one cell padding inside the margin, at 565.28 - 5 = 560.28.
        EXPECT_NEAR(last->right, rightEdge - 5, 0.3) << c.what;
        const auto after = std::find_if(words.begin(), words.end(), [](const PdfReading::Word &w) {
            return w.text == QStringLiteral("SESUDAH");
        });
        ASSERT_NE(after, words.end()) << c.what;
        // The following text shows that the band took up its height: with a height of 40 its top
        // may not be above 59.5.
        EXPECT_GE(after->top + 0.5, 20 + c.minimumHeight) << c.what;
    }
}

TEST(PdfLayout, WorkerThreadsProduceTheSameFileAsTheCallingThread)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < 300; ++i)
        rows.push_back({QString::number(i), QStringLiteral("BARANG NOMOR %1 UKURAN SEDANG").arg(i),
                        formatNumber(qint64(i) * 1000)});
    const GeneratePDF document(
        QStringLiteral("uji"),
        {table({QStringLiteral("No"), QStringLiteral("Nama"), QStringLiteral("Harga")}, rows, {1, 3, 2}),
         band({"", "TOTAL"}, {1, 2, 3, 2, 2, 2}, 20)},
        false, DocumentFonts::shipped());
    // The comparison is byte for byte, so it also fails if the output contains anything that
    // differs between runs, such as a time or a random identifier.
    const QByteArray here = document.generatePDF();
    std::vector<QFuture<QByteArray>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(QtConcurrent::run([document] { return document.generatePDF(); }));
    for (QFuture<QByteArray> &worker : workers)
        EXPECT_EQ(worker.result(), here);
    const PdfReading pdf(here);
    EXPECT_TRUE(pdf.allLines().contains(QStringLiteral("299 BARANG NOMOR 299 UKURAN SEDANG 299,000")));
}

// A table whose columns say how they take their width: `whole` for each value column.
TextTable fitted(std::vector<ColumnFit> fits, std::vector<QStringList> rows)
{
    TextTable result;
    // The loop reads fits, which is why they are moved into the result only afterwards.
    for (size_t i = 0; i < fits.size(); ++i) {
        result.headers << QStringLiteral("K%1").arg(i);
        result.flex.push_back(1);
        result.alignments.emplace_back(fits[i] == ColumnFit::whole ? TextAlign::right : TextAlign::left);
    }
    result.fits = std::move(fits);
    result.rows = std::move(rows);
    return result;
}

const QString widest = QStringLiteral("9,999,999,999,999"); // 13 digits

TEST(PdfLayout, ValuesStayWholeAndNamesWrapBetweenTheirWords)
{
    const QString name =
        QStringLiteral("KOPI BUBUK ARABIKA GAYO PREMIUM KEMASAN HEMAT ISI ULANG SATU KILOGRAM");
    const auto w = ColumnFit::whole, s = ColumnFit::share;
    std::vector<QStringList> rows;
    // Each row has five cells that must stay whole, an 18-character number and four amounts,
    // leaving the name column to give way.
    for (int i = 0; i < 20; ++i)
        rows.push_back(
            {QStringLiteral("FJ20261201-%1").arg(1000000 + i), name, widest, widest, widest, widest});
    const PdfReading pdf(laidOut({fitted({w, s, w, w, w, w}, rows)}));
    // Still portrait: the names have to absorb the lack of width by wrapping, not the page by
    // turning.
    ASSERT_NEAR(pdf.pageSize(0).width(), portraitWidth, 0.01);
    int values = 0;
    QStringList nameWords;
    std::vector<PdfReading::Word> words;
    for (int page = 0; page < pdf.pageCount(); ++page)
        for (const PdfReading::Word &word : pdf.words(page))
            words.push_back(word);
    for (const PdfReading::Word &word : words) {
        // Amounts are recognised by their commas and the first column by its prefix. A broken
        // value fails the comparison below or changes the count.
        if (word.text.startsWith(QStringLiteral("FJ")) || word.text.contains(QLatin1Char(','))) {
            ++values;
            EXPECT_TRUE(word.text == widest || word.text.size() == 18) << word.text.toStdString();
            EXPECT_LE(word.right, rightEdge - 5 + 0.01);
        } else if (name.split(' ').contains(word.text)) {
            nameWords << word.text;
        }
    }
    EXPECT_EQ(values, 20 * 5);
    // The name has 11 words, so 220 are expected; a word split between two lines would match none
    // of them and lower the count.
    EXPECT_EQ(nameWords.size(), 20 * name.split(' ').size()); // every word whole
}

// A grid too wide at its size steps its font down, to 6.5 pt at the least, then turns landscape.
TEST(PdfLayout, ATooWideGridStepsDownThenTurnsLandscape)
{
    struct Case {
        int columns;
        bool landscape;
        double smallest; // the size the values are printed at, at least
        double largest;
    };
    // Six columns fit at 8 pt, seven need a smaller font, and eight would need one below the
    // minimum, so the page turns and the size returns to 8.
    const std::vector<Case> cases = {{6, false, 8, 8}, {7, false, 6.5, 7.6}, {8, true, 8, 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.columns);
        const TextTable table = fitted(std::vector<ColumnFit>(size_t(c.columns), ColumnFit::whole),
                                       {QStringList(c.columns, widest), QStringList(c.columns, widest)});
        const PdfReading pdf(laidOut({text(QStringLiteral("UKURAN")), table}));
        EXPECT_NEAR(pdf.pageSize(0).width(), c.landscape ? 841.89 : portraitWidth, 0.01);
        double reference = 0, value = 0;
        int whole = 0;
        for (const PdfReading::Word &word : pdf.words(0)) {
            if (word.text == QStringLiteral("UKURAN")) reference = word.bottom - word.top;
            if (word.text == widest) {
                value = word.bottom - word.top;
                ++whole;
            }
        }
        // Guards the divisions below, since the reference stays 0 if the title was not found.
        ASSERT_GT(reference, 0);
        // A value broken over two lines no longer equals the whole text, so this count also proves
        // that none was split.
        EXPECT_EQ(whole, 2 * c.columns);
        // Word heights grow with the font size, so their ratio to the title, taken as 8 pt, gives
        // the size used: a ratio of 0.9 means 7.2 pt, within the range for seven columns.
        EXPECT_GE(value / reference * 8, c.smallest - 0.15);
        EXPECT_LE(value / reference * 8, c.largest + 0.15);
    }
}

// The bands of a table's grid keep its columns: a total stands under its column's values.
TEST(PdfLayout, ABandOfTheSameGridKeepsTheTablesColumns)
{
    const auto w = ColumnFit::whole, s = ColumnFit::share;
    const TextTable table =
        fitted({w, s, w, w}, {{"1", "KOPI", "1,000", "250"}, {"2", "TEH", "2,000", "750"}});
    // Taking flex, alignments and fits from the table is what puts the band on the same grid. Its
    // amounts carry a prefix and are wider than the table's, so widths worked out for each block
    // alone would differ.
    Band total;
    total.texts = {"", "Total", "Rp. 3,000", "Rp. 1,000"};
    total.flex = table.flex;
    total.alignments = table.alignments;
    total.fits = table.fits;
    const PdfReading pdf(laidOut({table, total}));
    double valueRight = 0, totalRight = 0, lastValueRight = 0, lastTotalRight = 0;
    for (const PdfReading::Word &word : pdf.words(0)) {
        if (word.text == QStringLiteral("2,000")) valueRight = word.right;
        if (word.text == QStringLiteral("3,000")) totalRight = word.right;
        if (word.text == QStringLiteral("750")) lastValueRight = word.right;
        if (word.text == QStringLiteral("1,000")) lastTotalRight = word.right; // the band's comes last
    }
    // Both texts are right-aligned, so their right edges must agree even though the total is
    // longer.
    EXPECT_NEAR(totalRight, valueRight, 0.3);
    EXPECT_NEAR(lastTotalRight, lastValueRight, 0.3);
}

} // namespace
