/*
 * Checks the arithmetic behind a printed label without drawing anything: how a code becomes a
 * symbol, where labels sit on a sheet, and which jobs are refused. The encoding tests compare
 * check digits, module patterns and Code 128 values with tables of known results. The layout tests
 * work in millimetres, and the job tests go through jobOf, which brings in the start label and the
 * copies. Refusals are compared by their full text, so rewording a message means changing it here
 * too.
 */
#include "domain/label/barcode_symbol.h"
#include "domain/label/label_job.h"
#include "domain/label/label_sheet_layout.h"

#include <gtest/gtest.h>

namespace
{

using Kind = BarcodeSymbol::Kind;

TEST(LabelEncoding, CheckDigitsDecideTheSymbology)
{
    // A wrong check digit doesn't refuse the code but drops it to Code 128. For 4006381333931 the
    // first twelve digits, weighted 1 and 3 in turn, sum to 89, so the check digit is 1 and the
    // same code ending in 2 fails.
    struct Case {
        const char *code;
        bool valid;
        Kind kind;
    };
    const Case cases[] = {
        {"4006381333931", true, Kind::ean13},    {"5901234123457", true, Kind::ean13},
        {"9780306406157", true, Kind::ean13},    {"8991002101234", true, Kind::ean13},
        {"4006381333932", false, Kind::code128}, {"8990001000001", false, Kind::code128},
        {"036000291452", true, Kind::upcA},      {"012345678905", true, Kind::upcA},
        {"036000291453", false, Kind::code128},  {"96385074", true, Kind::ean8},
        {"55123457", true, Kind::ean8},          {"96385075", false, Kind::code128},
        {"12345678901231", true, Kind::code128}, // a valid check digit, but no EAN length
        {"A006381333931", false, Kind::code128},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BarcodeSymbol::hasValidCheckDigit(QString::fromLatin1(c.code)), c.valid);
        const auto symbol = BarcodeSymbol::encode(QString::fromLatin1(c.code));
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->kind(), c.kind);
        EXPECT_EQ(symbol->text(), QString::fromLatin1(c.code));
    }
}

// The module pattern of a symbol, '1' for a dark module.
QString pattern(const BarcodeSymbol &symbol)
{
    // Starts out all light and darkens the modules under the bars. Bar starts count from the first
    // guard, without the quiet zone, so index 0 is already dark. Two touching bars would look like
    // one wide bar here.
    QString modules(symbol.modules(), QLatin1Char('0'));
    for (const BarcodeSymbol::Bar &bar : symbol.bars())
        for (int i = 0; i < bar.width; ++i)
            modules[bar.start + i] = QLatin1Char('1');
    return modules;
}

TEST(LabelEncoding, EanAndUpcSymbolsMatchTheirPublishedPatterns)
{
    struct Case {
        const char *code;
        const char *modules;
        // Quiet zones are kept apart from the pattern: an EAN-13 has 95 modules in the pattern and
        // 11 + 7 around it.
        int quietLeft, quietRight;
    };
    // From the GS1 tables: guards 101, centre 01010; the first digit of an EAN-13 picks the parity
    // of the left half (4: odd, even, odd, odd, even, even).
    const Case cases[] = {
        {"4006381333931",
         "101"
         "0001101"
         "0100111"
         "0101111"
         "0111101"
         "0001001"
         "0110011"
         "01010"
         "1000010"
         "1000010"
         "1000010"
         "1110100"
         "1000010"
         "1100110"
         "101",
         11, 7},
        {"96385074",
         "101"
         "0001011"
         "0101111"
         "0111101"
         "0110111"
         "01010"
         "1001110"
         "1110010"
         "1000100"
         "1011100"
         "101",
         7, 7},
        {"036000291452",
         "101"
         "0001101"
         "0111101"
         "0101111"
         "0001101"
         "0001101"
         "0001101"
         "01010"
         "1101100"
         "1110100"
         "1100110"
         "1011100"
         "1001110"
         "1101100"
         "101",
         9, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const auto symbol = BarcodeSymbol::encode(QString::fromLatin1(c.code));
        ASSERT_TRUE(symbol);
        // A UPC-A has the same bars as an EAN-13 with a leading 0, so its left half is all odd
        // parity; its quiet zones of 9 and 9 differ.
        EXPECT_EQ(pattern(*symbol), QString::fromLatin1(c.modules));
        EXPECT_EQ(symbol->quietLeft(), c.quietLeft);
        EXPECT_EQ(symbol->quietRight(), c.quietRight);
    }
}

TEST(LabelEncoding, Code128UsesSetBAndSwitchesToCForLongDigitRuns)
{
    struct Case {
        const char *code;
        // The stop isn't among the values. The check is the start value plus each data value times
        // its place, modulo 103: for ABC 104 + 33 + 2 * 34 + 3 * 35 = 310, which leaves 1.
        std::vector<int> values; // start, data, check
    };
    // 99 switches to set C and 100 back to B. Switching pays when it saves a symbol: 1234 between
    // letters would take 99, 12, 34, 100, as many as four digits in B, while at the end the 100
    // falls away. In the last case the first 99 is the switch and the second is the digit pair 99.
    const Case cases[] = {
        {"ABC", {104, 33, 34, 35, 1}},
        {"Wikipedia", {104, 55, 73, 75, 73, 80, 69, 68, 73, 65, 88}},
        {"1234", {105, 12, 34, 82}},                             // digits alone: set C from the start
        {"12345", {104, 17, 99, 23, 45, 53}},                    // an odd run leaves its first digit in B
        {"AB1234CD", {104, 33, 34, 17, 18, 19, 20, 35, 36, 46}}, // four digits inside: not worth it
        {"AB123456CD", {104, 33, 34, 99, 12, 34, 56, 100, 35, 36, 94}},
        {"BRG1234", {104, 34, 50, 39, 99, 12, 34, 88}}, // four digits at the end
        {"8990001000001", {104, 24, 99, 99, 0, 1, 0, 0, 1, 18}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BarcodeSymbol::code128Values(QString::fromLatin1(c.code)), c.values);
        const auto symbol = BarcodeSymbol::encode(QString::fromLatin1(c.code));
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->kind(), Kind::code128);
        // Eleven modules per symbol and thirteen for the stop, three bars each and four.
        EXPECT_EQ(symbol->modules(), int(c.values.size()) * 11 + 13);
        EXPECT_EQ(symbol->bars().size(), c.values.size() * 3 + 4);
        EXPECT_EQ(symbol->quietLeft(), 10);
        EXPECT_EQ(symbol->quietRight(), 10);
    }
}

TEST(LabelEncoding, CodesWithoutPrintableAsciiAreNotEncoded)
{
    // Empty, a letter beyond ASCII, a control character and Arabic-Indic digits. The last count as
    // digits in Unicode, so QChar::isDigit would let them through.
    for (const char16_t *code : {u"", u"BARANG\u00C9", u"A\tB", u"\u0663\u0664"})
        EXPECT_FALSE(BarcodeSymbol::encode(QString::fromUtf16(code)))
            << QString::fromUtf16(code).toStdString();
}

TEST(LabelLayouts, LabelsSitOnTheSheetWhereTheSheetsAreCut)
{
    struct Case {
        int layout;
        int position;
        double x, y, width, height;
    };
    // Positions run along the rows. On layout 0 position 4 is the second column of the second row:
    // 7.25 + 66 = 73.25 across, a 63.5 mm label and a 2.5 mm gap, and 15.15 + 38.1 = 53.25 down,
    // where the labels touch.
    const Case cases[] = {
        {0, 0, 7.25, 15.15, 63.5, 38.1},     {0, 4, 73.25, 53.25, 63.5, 38.1},
        {0, 20, 139.25, 243.75, 63.5, 38.1}, {1, 0, 0, 0.5, 70, 37},
        {1, 23, 140, 259.5, 70, 37},         {2, 5, 56.5, 46.9, 48.5, 25.4},
        {2, 39, 153.5, 250.1, 48.5, 25.4},   {3, 0, 4.75, 10.7, 38.1, 21.2},
        {3, 64, 167.15, 265.1, 38.1, 21.2},
    };
    for (const Case &c : cases) {
        const LabelSheetLayout &layout = LabelSheetLayout::common()[size_t(c.layout)];
        SCOPED_TRACE(layout.name.toStdString() + " #" + std::to_string(c.position));
        const QRectF rect = layout.labelRect(c.position);
        EXPECT_NEAR(rect.x(), c.x, 1e-9);
        EXPECT_NEAR(rect.y(), c.y, 1e-9);
        EXPECT_NEAR(rect.width(), c.width, 1e-9);
        EXPECT_NEAR(rect.height(), c.height, 1e-9);
    }
    // The loop reads this array by the layout's index, so it needs one count for each entry of
    // common(), in the same order.
    const int counts[] = {21, 24, 40, 65};
    for (size_t i = 0; i < LabelSheetLayout::common().size(); ++i) {
        const LabelSheetLayout &layout = LabelSheetLayout::common()[i];
        SCOPED_TRACE(layout.name.toStdString());
        EXPECT_EQ(layout.labelsPerSheet(), counts[i]);
        // The grid stays on the sheet, with equal margins left and right, top and bottom.
        const QRectF last = layout.labelRect(layout.labelsPerSheet() - 1);
        // On layout 0 the last label ends at 139.25 + 63.5 = 202.75, which leaves 7.25 of 210 mm,
        // the left margin.
        EXPECT_NEAR(LabelSheetLayout::sheetWidth - last.right(), layout.marginLeft, 1e-9);
        EXPECT_NEAR(LabelSheetLayout::sheetHeight - last.bottom(), layout.marginTop, 1e-9);
    }
}

// Unlike pdfOf in the document tests, this doesn't check for a refusal, so a test can look at jobs
// that can't be printed.
LabelJob jobOf(int layout, int start, std::vector<LabelItem> items)
{
    return LabelJob(LabelSheetLayout::common()[size_t(layout)], start, std::move(items));
}

TEST(LabelJobs, ABarNeverThinnerThanAQuarterMillimetre)
{
    struct Case {
        int layout;
        const char *code;
        // Code 128 takes 11 modules for each value, 13 for the stop and 20 for the quiet zones.
        // ABCDEFGHIJ has 12 values with start and check, so 165 modules, which at 0.25 mm need
        // 41.25 mm.
        bool fits;
    };
    // 5 x 13 has 36.6 mm inside its side padding: 146 modules at 0.25 mm, quiet zones included.
    const Case cases[] = {
        {3, "4006381333931", true},       // 113 modules
        {3, "BRG42", true},               // 110
        {3, "BRG-0042", true},            // 132, the last four digits in set C
        {3, "ABCDEFGHIJ", false},         // 165
        {2, "ABCDEFGHIJ", true},          // 4 x 10 takes 188
        {3, "1234567890123456", true},    // 143
        {3, "123456789012345678", false}, // 154
        {0, "ABCDEFGHIJKLMNOP", true},    // 231 of 248 on 3 x 7
        {0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", false},
    };
    for (const Case &c : cases) {
        const LabelSheetLayout &layout = LabelSheetLayout::common()[size_t(c.layout)];
        SCOPED_TRACE(layout.name.toStdString() + " " + c.code);
        const auto symbol = BarcodeSymbol::encode(QString::fromLatin1(c.code));
        ASSERT_TRUE(symbol);
        const LabelGeometry geometry(layout.labelWidth, layout.labelHeight);
        // Empty when the symbol is too wide even at the minimum module. Otherwise bars and quiet
        // zones together stay within the inner width; the tolerance below covers rounding in the
        // product.
        const auto module = geometry.moduleWidth(*symbol);
        EXPECT_EQ(bool(module), c.fits);
        if (module) {
            EXPECT_GE(*module, LabelGeometry::minModule);
            EXPECT_LE(symbol->totalModules() * *module, geometry.innerWidth() + 1e-9);
        }
        const auto refusal =
            jobOf(c.layout, 1, {{QStringLiteral("SABUN"), 1000, QString::fromLatin1(c.code), 1}}).refusal();
        // The job has to come to the same answer as the geometry, so that an accepted job has a
        // module width to draw with.
        EXPECT_EQ(refusal.has_value(), !c.fits);
        if (refusal) {
            EXPECT_EQ(*refusal, QStringLiteral("Barcode %1 terlalu panjang untuk label %2; pilih label yang "
                                               "lebih lebar")
                                    .arg(QString::fromLatin1(c.code), layout.name));
        }
    }
}

TEST(LabelJobs, BadInputIsRefusedWithTheReason)
{
    const LabelItem plain{QStringLiteral("SABUN"), 12500, QStringLiteral("4006381333931"), 1};
    struct Case {
        const char *what;
        int layout;
        int start;
        std::vector<LabelItem> items;
        std::optional<QString> refusal;
    };
    // The start label's limit depends on the layout, 21 or 65, but the total is capped at 10,000:
    // 6000 + 4000 passes and 6000 + 4001 doesn't. Zero copies count as nothing to print, negative
    // ones are an error that names the item. The largest qint64 is followed by another item, so
    // adding up the copies before comparing would overflow.
    const Case cases[] = {
        {"fits", 0, 1, {plain}, std::nullopt},
        {"last start label", 0, 21, {plain}, std::nullopt},
        {"start label 0", 0, 0, {plain}, QStringLiteral("Label awal harus antara 1 dan 21")},
        {"start label past the sheet", 3, 66, {plain}, QStringLiteral("Label awal harus antara 1 dan 65")},
        {"no items", 0, 1, {}, QStringLiteral("Tidak ada label untuk dicetak")},
        {"no copies",
         0,
         1,
         {{plain.name, 1, plain.barcode, 0}},
         QStringLiteral("Tidak ada label untuk dicetak")},
        {"negative copies",
         0,
         1,
         {{plain.name, 1, plain.barcode, -1}},
         QStringLiteral("Jumlah label SABUN tidak valid")},
        {"the maximum",
         0,
         1,
         {{plain.name, 1, plain.barcode, 6000}, {plain.name, 1, plain.barcode, 4000}},
         std::nullopt},
        {"100,000 copies",
         0,
         1,
         {{plain.name, 1, plain.barcode, 100000}},
         QStringLiteral("Terlalu banyak label: paling banyak 10.000 label sekali cetak")},
        {"one over the maximum",
         0,
         1,
         {{plain.name, 1, plain.barcode, 6000}, {plain.name, 1, plain.barcode, 4001}},
         QStringLiteral("Terlalu banyak label: paling banyak 10.000 label sekali cetak")},
        {"absurd copies",
         0,
         1,
         {{plain.name, 1, plain.barcode, std::numeric_limits<qint64>::max()}, plain},
         QStringLiteral("Terlalu banyak label: paling banyak 10.000 label sekali cetak")},
        {"empty barcode, price 0", 0, 1, {{plain.name, 0, QString(), 1}}, std::nullopt},
        {"not printable",
         0,
         1,
         {{plain.name, 1, QStringLiteral("SABUN\u00C9"), 1}},
         QStringLiteral("Barcode SABUN\u00C9 berisi huruf yang tidak bisa dicetak")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(jobOf(c.layout, c.start, c.items).refusal(), c.refusal);
    }
}

TEST(LabelJobs, LabelsFollowTheStartLabelAcrossSheets)
{
    std::vector<LabelItem> items = {{QStringLiteral("A"), 1, QString(), 2},
                                    {QStringLiteral("B"), 2, QString(), 22}};
    // Start label 20 is position 19, so two labels fit on the first sheet, 21 on the second and
    // one on the third: 19 + 24 = 43 places on sheets of 21.
    const LabelJob job = jobOf(0, 20, items);
    EXPECT_EQ(job.labelCount(), 24);
    EXPECT_EQ(job.sheetCount(), 3);
    std::vector<std::tuple<QString, int, int>> placed;
    // Sheets and positions count from 0, and the copies of an item stay together in the order of
    // the items.
    job.forEachLabel([&](const LabelJob::Placed &label) {
        placed.emplace_back(label.item.name, label.sheet, label.position);
    });
    ASSERT_EQ(placed.size(), 24u);
    EXPECT_EQ(placed[0], std::make_tuple(QStringLiteral("A"), 0, 19));
    EXPECT_EQ(placed[1], std::make_tuple(QStringLiteral("A"), 0, 20));
    EXPECT_EQ(placed[2], std::make_tuple(QStringLiteral("B"), 1, 0));
    EXPECT_EQ(placed[22], std::make_tuple(QStringLiteral("B"), 1, 20));
    EXPECT_EQ(placed[23], std::make_tuple(QStringLiteral("B"), 2, 0));
}

TEST(LabelJobs, PricesAreWrittenTheIndonesianWay)
{
    // Dots part the thousands, there are no decimals, and a price of 0 is written out rather than
    // left blank.
    EXPECT_EQ(LabelJob::priceText(12500), QStringLiteral("Rp 12.500"));
    EXPECT_EQ(LabelJob::priceText(0), QStringLiteral("Rp 0"));
    EXPECT_EQ(LabelJob::priceText(1250000), QStringLiteral("Rp 1.250.000"));
}

} // namespace
