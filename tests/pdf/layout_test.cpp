#include "support/pdf_reading.h"

#include "domain/services/pdf/band_builders.h"
#include "domain/services/pdf/generate_pdf.h"
#include "utility/helper.h"

#include <QtConcurrentRun>
#include <gtest/gtest.h>

namespace
{

constexpr double portraitWidth = 595.28;
constexpr double rightEdge = portraitWidth - 30; // the right margin

QByteArray laidOut(PdfContent content, bool landscape = false)
{
    return GeneratePDF(QStringLiteral("uji"), std::move(content), landscape, DocumentFonts::shipped())
        .generatePDF();
}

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
        EXPECT_NEAR(size.width(), landscape ? 841.89 : 595.28, 0.005) << landscape;
        EXPECT_NEAR(size.height(), landscape ? 595.28 : 841.89, 0.005) << landscape;
    }
}

TEST(PdfLayout, TextIsRealTextInBothEmbeddedFaces)
{
    const PdfReading pdf(laidOut({TextLine{QStringLiteral("KARSELA 4"), {FontFace::bold, 8}, TextAlign::left},
                                  text(QStringLiteral("Tanggal : 03-07-2023 s/d 04-07-2023")),
                                  text(QStringLiteral("Rp. 1,250,000 (ÀÉÎ) [x] {y} \\ 50%"))}));
    EXPECT_EQ(pdf.lines(0),
              QStringList({QStringLiteral("KARSELA 4"), QStringLiteral("Tanggal : 03-07-2023 s/d 04-07-2023"),
                           QStringLiteral("Rp. 1,250,000 (ÀÉÎ) [x] {y} \\ 50%")}));
    const auto fonts = pdf.fonts();
    ASSERT_EQ(fonts.size(), 2u);
    for (const auto &[name, embedded] : fonts) {
        EXPECT_TRUE(embedded) << name.toStdString();
        EXPECT_TRUE(name.contains(QStringLiteral("DejaVu"))) << name.toStdString();
    }
}

TEST(PdfLayout, ALongTableContinuesWithItsHeaderAndTheNextBlockFollowsItsLastRow)
{
    std::vector<QStringList> rows;
    for (int i = 1; i <= 200; ++i)
        rows.push_back({QString::number(i), QStringLiteral("BARANG %1").arg(i)});
    const PdfReading pdf(laidOut({table({QStringLiteral("No"), QStringLiteral("Nama")}, rows, {1, 3}),
                                  text(QStringLiteral("SESUDAH TABEL"))}));
    ASSERT_GE(pdf.pageCount(), 2);
    QStringList seen;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QStringList lines = pdf.lines(page);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("No Nama")) << "page " << page;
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
    for (int i = 0; i < 120; ++i)
        rows.push_back({QStringLiteral("BARIS %1\nLANJUTAN %1").arg(i)});
    const PdfReading pdf(laidOut({text(QStringLiteral("JUDUL")), table({QStringLiteral("Isi")}, rows, {1})}));
    ASSERT_GE(pdf.pageCount(), 2);
    int next = 0;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        QStringList lines = pdf.lines(page);
        if (page == 0) lines.removeFirst(); // the title
        ASSERT_EQ(lines.value(0), QStringLiteral("Isi"));
        ASSERT_EQ(lines.size() % 2, 1) << "page " << page << " ends inside a row";
        for (qsizetype i = 1; i < lines.size(); i += 2, ++next) {
            EXPECT_EQ(lines[i], QStringLiteral("BARIS %1").arg(next));
            EXPECT_EQ(lines[i + 1], QStringLiteral("LANJUTAN %1").arg(next));
        }
    }
    EXPECT_EQ(next, 120);
}

TEST(PdfLayout, ALongCellTextWrapsInsideItsColumnWithNothingCut)
{
    QStringList words;
    for (int i = 1; i <= 40; ++i)
        words << QStringLiteral("KATA%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString longWord(150, QLatin1Char('X'));
    const PdfReading pdf(
        laidOut({table({QStringLiteral("Nama"), QStringLiteral("Kanan")},
                       {{words.join(QLatin1Char(' ')), QStringLiteral("B")}, {longWord}}, {1, 1})}));
    const double columnRight = 30 + (portraitWidth - 60) / 2 - 5;
    QStringList wordsSeen;
    QString longSeen;
    int wordLines = 0;
    double lastTop = -1;
    for (const PdfReading::Word &word : pdf.words(0)) {
        if (word.text.startsWith(QStringLiteral("KATA"))) {
            wordsSeen << word.text;
            EXPECT_LE(word.right, columnRight + 0.01) << word.text.toStdString();
            wordLines += word.top > lastTop + 1 ? 1 : 0;
            lastTop = word.top;
        } else if (word.text.startsWith(QLatin1Char('X'))) {
            longSeen += word.text;
            EXPECT_LE(word.right, columnRight + 0.01);
        }
    }
    EXPECT_EQ(wordsSeen, words);
    EXPECT_GT(wordLines, 2);
    EXPECT_EQ(longSeen, longWord);
}

TEST(PdfLayout, ARowTallerThanAPageIsSplitBetweenItsLinesAndEnds)
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
    const PdfReading pdf(laidOut(
        {table({QStringLiteral("Isi")}, {{lines.join(QLatin1Char('\n'))}, {QStringLiteral("AKHIR")}}, {1})}));
    ASSERT_GE(pdf.pageCount(), 4);
    ASSERT_LE(pdf.pageCount(), 6);
    QStringList seen;
    for (int page = 0; page < pdf.pageCount(); ++page) {
        const QStringList pageLines = pdf.lines(page);
        EXPECT_EQ(pageLines.value(0), QStringLiteral("Isi"));
        seen << pageLines.mid(1);
    }
    EXPECT_EQ(seen, lines + QStringList{QStringLiteral("AKHIR")});
}

TEST(PdfLayout, ABandWithFewerTextsPutsItsLastRightAlignedTextAtTheRightMargin)
{
    constexpr double unit = 4;
    struct Case {
        const char *builder;
        Band band;
        double minimumHeight;
    };
    const std::vector<Case> cases = {
        {"TableRow", TableRow({"", "TOTAL", "", "", "1,500"}), 10},
        {"RekapTableHeadOnlyWidget", RekapTableHeadOnlyWidget({"", "TOTAL", "", "1,500"}), 10},
        {"TableRowFoot", TableRowFoot({"", "TOTAL", "", "1,500"}, unit), 10 * unit},
        {"TableRowFoot2", TableRowFoot2({"TOTAL", "1,500"}, unit), 10 * unit},
        {"TableRowGS", TableRowGS({"", "TOTAL", "", "1,500"}, unit), 10 * unit},
        {"TableRowTS", TableRowTS({"", "TOTAL", "", "1,500", "2,000"}, unit), 10 * unit},
    };
    for (const Case &c : cases) {
        const PdfReading pdf(laidOut({c.band, text(QStringLiteral("SESUDAH"))}));
        const std::vector<PdfReading::Word> words = pdf.words(0);
        const auto last = std::find_if(words.begin(), words.end(), [&](const PdfReading::Word &w) {
            return w.text == c.band.texts.last();
        });
        ASSERT_NE(last, words.end()) << c.builder;
        EXPECT_NEAR(last->right, rightEdge - 5, 0.3) << c.builder;
        const auto after = std::find_if(words.begin(), words.end(), [](const PdfReading::Word &w) {
            return w.text == QStringLiteral("SESUDAH");
        });
        ASSERT_NE(after, words.end()) << c.builder;
        EXPECT_GE(after->top + 0.5, 20 + c.minimumHeight) << c.builder;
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
         TableRowGS({"", "TOTAL"}, 2)},
        false, DocumentFonts::shipped());
    const QByteArray here = document.generatePDF();
    std::vector<QFuture<QByteArray>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(QtConcurrent::run(&GeneratePDF::generatePDF, document));
    for (QFuture<QByteArray> &worker : workers)
        EXPECT_EQ(worker.result(), here);
    const PdfReading pdf(here);
    EXPECT_TRUE(pdf.allLines().contains(QStringLiteral("299 BARANG NOMOR 299 UKURAN SEDANG 299,000")));
}

} // namespace
