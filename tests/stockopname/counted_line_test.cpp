// The rules of a counted line and the journal of a running count, without a widget.
#include "stock_opname_samples.h"

#include "domain/models/counted_line.h"
#include "domain/services/transaction/counted_lines_file.h"
#include "platform/app_paths.h"
#include "utility/quantity_limit.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

StockOpnameDetailItem item(qint64 stock)
{
    return StockOpnameDetailItem::fromJson(samples::item("899", stock));
}

// The optional is dereferenced unchecked, so the quantity passed here must be one that
// CountedLine::of accepts, from 0 to QuantityLimit::max.
CountedLine lineOf(qint64 stock, qint64 quantity)
{
    return *CountedLine::of(item(stock), quantity, "SO-1", "TOKO", "10:11:12.000");
}

TEST(CountedLine, IsMadeFromTheLookedUpRecord)
{
    const CountedLine line = lineOf(7, 5);
    const DetailBarang &record = line.record();
    EXPECT_EQ(record.barcode, "899");
    EXPECT_EQ(record.harga, 9000); // the discounted price, not the list price
    EXPECT_EQ(record.kodeSatuan, "PCS");
    EXPECT_EQ(record.kodeBarang, "BRG-899");
    EXPECT_EQ(record.namaBarang, "KOPI BUBUK");
    EXPECT_EQ(record.stock, 7);
    EXPECT_EQ(record.quantity, 5);
    // The difference is counted minus stock: 5 - 7 = -2, so a negative number means goods are
    // missing.
    EXPECT_EQ(record.selisih, -2);
    EXPECT_EQ(record.waktu, "10:11:12.000");
    EXPECT_EQ(record.noStockOpname, "SO-1");
    EXPECT_EQ(record.location, "TOKO");
}

TEST(CountedLine, QuantitiesStayWithinZeroAndTheLimit)
{
    // Each quantity is tried at three entrances, the plain check, a new line and a correction,
    // which must agree. The cases sit on both sides of each limit.
    const struct {
        qint64 quantity;
        bool allowed;
    } cases[] = {
        {0, true},
        {1, true},
        {QuantityLimit::max, true},
        {QuantityLimit::max + 1, false},
        {-1, false},
        {8990001000003, false}, // a barcode typed into "Quantity"
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CountedLine::allowed(c.quantity), c.allowed) << c.quantity;
        EXPECT_EQ(CountedLine::of(item(7), c.quantity, "SO-1", "TOKO", "").has_value(), c.allowed)
            << c.quantity;
        // The line starts with a valid 3, so the outcome depends on the new quantity alone.
        EXPECT_EQ(lineOf(7, 3).correctedTo(c.quantity).has_value(), c.allowed) << c.quantity;
    }
}

TEST(CountedLine, RepeatedScansAddUpToTheLimitAndNoFurther)
{
    // 1 + 2 gives 3, and against a stock of 7 the difference becomes 3 - 7 = -4.
    const std::optional<CountedLine> three = lineOf(7, 1).plus(2);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->quantity(), 3);
    EXPECT_EQ(three->difference(), -4);
    EXPECT_EQ(three->record().waktu, "10:11:12.000"); // the first count's time stays

    // The limit itself can still be reached by adding; one unit more is refused.
    EXPECT_TRUE(lineOf(7, QuantityLimit::max - 1).plus(1));
    EXPECT_FALSE(lineOf(7, QuantityLimit::max).plus(1));
    EXPECT_FALSE(lineOf(7, 1).plus(8990001000003));
    // The sum would be 0, which is an allowed quantity, so it is the negative amount itself that
    // is refused. Lowering a line goes through correctedTo.
    EXPECT_FALSE(lineOf(7, 1).plus(-1));
}

TEST(CountedLine, ACorrectionSetsALowerNumberAndTheDifferenceFollows)
{
    const std::optional<CountedLine> lower = lineOf(7, 12).correctedTo(4);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->quantity(), 4);
    EXPECT_EQ(lower->difference(), -3);
    // Zero is a real result, nothing found on the shelf, and not the same as no line: the optional
    // holds a value and the difference is 0 - 7 = -7.
    const std::optional<CountedLine> none = lineOf(7, 12).correctedTo(0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->difference(), -7);

    // A record read back has its difference made from its figures, whatever it carried.
    DetailBarang record = lineOf(7, 2).record();
    // The false 999 must be replaced by 2 - 7 = -5 when the record is read.
    record.selisih = 999;
    EXPECT_EQ(CountedLine::fromRecord(record).difference(), -5);
}

TEST(CountedLine, TheSummaryAddsLinesUnitsAndDifferences)
{
    // The units are 3 + 5 + 10 = 18. The differences are -4, 3 and 0, which add up to -1, so
    // surplus and shortage offset each other.
    const std::vector<DetailBarang> lines = {lineOf(7, 3).record(), lineOf(2, 5).record(),
                                             lineOf(10, 10).record()};
    EXPECT_EQ(CountSummary::of(lines), (CountSummary{.lines = 3, .items = 18, .totalDifference = -1}));
    EXPECT_EQ(CountSummary::of({}), CountSummary{});
}

// Works on real files in the data folder, which is removed before each test so that no journal of
// an earlier one is replayed.
class CountedLinesJournal : public ::testing::Test
{
protected:
    void SetUp() override { QDir(AppPaths::dataFolder()).removeRecursively(); }

    // The barcode is changed after the line is made, so lines differ by barcode and quantity while
    // stock stays at 7.
    static DetailBarang counted(const char *barcode, qint64 quantity)
    {
        DetailBarang line = lineOf(7, quantity).record();
        line.barcode = QString::fromLatin1(barcode);
        return line;
    }
    // A file that ends in a newline yields one empty piece more than it has entries, which the
    // expected sizes count in.
    static QList<QByteArray> entries(const QString &number)
    {
        QFile file(CountedLinesFile::pathOf(number));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().split('\n');
    }
};

TEST_F(CountedLinesJournal, EachChangeAppendsOneEntryAndReadingReplaysThem)
{
    CountedLinesFile file;
    file.begin("SO-1", {counted("111", 1)});
    file.record(counted("899", 1));
    file.record(counted("899", 2));
    file.record(counted("555", 9));
    file.record(counted("555", 4)); // corrected downwards
    file.forget("111");
    // Writing happens on another thread, so the file may be read only after the queue is done.
    file.waitWritten();

    // One compacted head and one short entry per change (and the final newline).
    EXPECT_EQ(entries("SO-1").size(), 1 + 5 + 1);
    const std::optional<std::vector<DetailBarang>> lines = CountedLinesFile::load("SO-1");
    ASSERT_TRUE(lines);
    // An entry holds the line's new state and not an addition: 899 ends at 2, not 1 + 2 = 3. Lines
    // keep the order of their first entry, and the forgotten 111 is gone although the head
    // contained it.
    EXPECT_EQ(*lines, (std::vector<DetailBarang>{counted("899", 2), counted("555", 4)}));

    // Beginning again compacts the journal to its head.
    file.begin("SO-1", *lines);
    file.waitWritten();
    EXPECT_EQ(entries("SO-1").size(), 1 + 1);
    EXPECT_EQ(CountedLinesFile::load("SO-1"), lines);

    file.discard("SO-1");
    file.waitWritten();
    EXPECT_FALSE(QFile::exists(CountedLinesFile::pathOf("SO-1")));
    // A discarded count loads as no value, which is different from a count with an empty list of
    // lines.
    EXPECT_FALSE(CountedLinesFile::load("SO-1"));
}

TEST_F(CountedLinesJournal, ATornLastEntryLosesOnlyItself)
{
    {
        CountedLinesFile file;
        file.begin("SO-1", {});
        file.record(counted("899", 3));
    } // closing writes what is queued
    QFile torn(CountedLinesFile::pathOf("SO-1"));
    ASSERT_TRUE(torn.open(QIODevice::Append));
    // This is half an entry without its newline, as left behind when the program stops in the
    // middle of an append.
    torn.write(R"({"line":{"barcode":"555","har)");
    torn.close();
    EXPECT_EQ(CountedLinesFile::load("SO-1"), (std::vector<DetailBarang>{counted("899", 3)}));

    // Lines of another count in its file are not taken.
    QFile foreign(CountedLinesFile::pathOf("SO-2"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // The file name says SO-2 but the head says SO-1. The number inside decides, so load returns
    // nothing.
    foreign.write(R"({"no_stock_opname":"SO-1","detail_barang":[]})");
    foreign.close();
    EXPECT_FALSE(CountedLinesFile::load("SO-2"));
}

TEST_F(CountedLinesJournal, AFailedWriteIsReportedByTheWriterNotTheCaller)
{
    CountedLinesFile file;
    file.begin("SO-1", {});
    // The head must be written before the file is swapped for a folder; otherwise the failure
    // could come from begin and not from the append under test.
    file.waitWritten();
    QThread *reportedFrom = nullptr;
    // A direct connection runs the lambda on the thread that emits the signal. A queued one would
    // run on the receiver's thread and hide where the failure was noticed.
    QObject::connect(
        &file, &CountedLinesFile::failed, &file, [&] { reportedFrom = QThread::currentThread(); },
        Qt::DirectConnection);
    // A folder where the file should be: no append can succeed.
    QFile::remove(CountedLinesFile::pathOf("SO-1"));
    ASSERT_TRUE(QDir().mkpath(CountedLinesFile::pathOf("SO-1")));
    file.record(counted("899", 1));
    file.waitWritten();
    ASSERT_TRUE(reportedFrom);
    EXPECT_NE(reportedFrom, QThread::currentThread());
}

} // namespace
