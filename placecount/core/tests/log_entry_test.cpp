// The log entry's format as a whole run sees it: its line count and its widest
// line, against what an enumeration actually logs.
#include "log_entry.h"
#include "run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace placecount::test {
namespace {

TEST(EnumerationLineCount, ExactPastSixtyFourBitsAndZeroForSenselessCounts)
{
    EXPECT_EQ(EnumerationLineCount(2, 1), 23);
    EXPECT_EQ(EnumerationLineCount(5, 12), 5200300LL * 9 - 2496144LL);
    EXPECT_EQ(EnumerationLineCount(12, 72).str(), "22943301475956185944904161879980126320579550");
    EXPECT_GT(EnumerationLineCount(12, 72), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(EnumerationLineCount(3, 0), 0);
    EXPECT_EQ(EnumerationLineCount(3, 10), 0);
    EXPECT_EQ(EnumerationLineCount(0, 1), 0);
}

// The widest line computed from side and k alone is the widest line a whole
// run logs: on small fields every count, then fields with three-digit parts
// and the widest number lines.
TEST(WidestEntryLine, IsTheWidestLineLogged)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (std::int32_t side = 2; side <= 4; ++side)
        for (std::int32_t k = 1; k <= side * side / 2; ++k)
            runs.emplace_back(side, k);
    runs.insert(runs.end(), {{5, 3}, {10, 1}, {10, 2}, {12, 1}, {12, 2}});
    for (const auto &[side, k] : runs) {
        RunFixture f(side, k);
        ASSERT_EQ(f.RunToEnd(false).End, EnumerationEnd::Finished);
        const Lines log = f.LogLines();
        std::int32_t widest = 0;
        for (const std::string &line : log)
            widest = std::max(widest, Characters(line));
        const WidestLines computed = WidestEntryLine(side, k);
        EXPECT_EQ(std::max(computed.Plain, Characters(computed.Worded.Written())), widest)
            << side << " x " << side << " with " << k;
        EXPECT_EQ(EnumerationLineCount(side, k), static_cast<std::int64_t>(log.size()));
    }
}

TEST(EntryLine, NumberLineAndLinesOutsideTheEntry)
{
    const std::vector<std::int32_t> treasures{1, 2};
    const PlacementRef placement{9, 3, 3, treasures};
    EXPECT_EQ(NumberLine(9).Written(), "Вариант: 9");
    EXPECT_EQ(EntryLine(placement, 0).Written(), "Вариант: 9");
    EXPECT_EQ(EntryLineCount(3, false), 7);
    EXPECT_EQ(EntryLineCount(3, true), 6);
    EXPECT_EQ(EntryLine(placement, 5).Written(), "9 = 1+1+7");
    EXPECT_TRUE(EntryLine(placement, -1).Empty());
    EXPECT_TRUE(EntryLine(placement, 7).Empty());
}

}  // namespace
}  // namespace placecount::test
