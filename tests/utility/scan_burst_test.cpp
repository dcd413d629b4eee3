/*
 * Checks how a barcode scanner is told from a person by the timing of the keys alone. Each case
 * feeds characters with their arrival times into a burst and then ends it with Enter, which
 * returns the scanned text or nothing.
 */
#include "utility/scan_burst.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Keys as (character, arrival in ms); Enter arrives at `enterAt`.
struct BurstCase {
    const char *name;
    std::vector<std::pair<char, qint64>> keys;
    qint64 enterAt;
    QString scanned;
};

TEST(ScanBurstTest, OnlyAFastRunOfKeysEndedAtOnceByEnterIsAScan)
{
    // The pause of 600 ms drops "ok" and leaves 1234, which is just long enough, while 123 is too
    // short. In the last case the gap of 97 ms leaves only 34.
    const std::vector<BurstCase> cases = {
        {"a scanner", {{'8', 0}, {'9', 4}, {'9', 8}, {'1', 12}, {'0', 16}}, 20, "89910"},
        {"typed after a pause",
         {{'o', 0}, {'k', 300}, {'1', 900}, {'2', 905}, {'3', 910}, {'4', 915}},
         920,
         "1234"},
        {"a person", {{'p', 0}, {'e', 110}, {'c', 230}, {'a', 330}, {'h', 450}}, 560, ""},
        {"too short to be a code", {{'1', 0}, {'2', 3}, {'3', 6}}, 9, ""},
        {"Enter long after the burst", {{'1', 0}, {'2', 3}, {'3', 6}, {'4', 9}}, 400, ""},
        {"a gap inside the burst", {{'1', 0}, {'2', 3}, {'3', 100}, {'4', 103}}, 106, ""},
    };
    for (const BurstCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScanBurst burst;
        for (const auto &[character, at] : c.keys)
            burst.key(QChar(character), at);
        EXPECT_EQ(burst.enter(c.enterAt), c.scanned);
        // Enter ends the burst: a second Enter finds nothing.
        EXPECT_EQ(burst.enter(c.enterAt + 1), QString());
    }
}

TEST(ScanBurstTest, AnyOtherKeyBreaksTheBurst)
{
    ScanBurst burst;
    for (qint64 at = 0; at < 20; at += 4)
        burst.key(QChar('7'), at);
    // Without the reset, the 1 at 21 ms would follow the last 7 at 16 ms closely enough to be read
    // as 777771. After it, a single character is left, too short for a scan.
    burst.reset();
    burst.key(QChar('1'), 21);
    EXPECT_EQ(burst.enter(22), QString());
}

} // namespace
