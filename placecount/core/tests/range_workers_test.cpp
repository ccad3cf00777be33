// The worker threads on their own, taken in as a run's steps take them: on
// 1, 2 and 7 workers the ranges come out in number order and cover every
// placement once, with the checksum of a brute-force walk; a stop in the
// middle hands out nothing more; the wake comes once per start.
#include "binomial.h"
#include "placement_cursor.h"
#include "range_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace placecount::test {
namespace {

using Range = RangeWorkers::Range;

// The sum of PlacementSum over placements 1 to last of k treasures on `cells`
// cells, found by the standard library's walk through every arrangement of k
// marks in lexicographic order, not by a cursor.
std::uint64_t BruteForceChecksum(std::int32_t cells, std::int32_t k, std::int64_t last)
{
    std::vector<char> marked(static_cast<std::size_t>(cells), 0);
    std::fill_n(marked.begin(), k, 1);
    std::uint64_t sum = 0;
    std::vector<std::int32_t> treasures;
    for (std::int64_t number = 1; number <= last; ++number) {
        treasures.clear();
        for (std::int32_t cell = 0; cell < cells; ++cell)
            if (marked[static_cast<std::size_t>(cell)] != 0)
                treasures.push_back(cell);
        sum += PlacementCursor::PlacementSum(cells, treasures);
        if (!std::prev_permutation(marked.begin(), marked.end()))
            break;
    }
    return sum;
}

// Takes every range as a run's steps would, a turn each millisecond, until
// the workers are done and nothing is left, or until `enough` ranges are in.
std::vector<Range> TakeAll(RangeWorkers &workers, std::size_t enough = SIZE_MAX)
{
    std::vector<Range> taken;
    for (;;) {
        // Read before taking: once done, every range finished is there.
        const bool done = workers.Done();
        while (const auto range = workers.TakeNext())
            taken.push_back(*range);
        if (done || taken.size() >= enough)
            return taken;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The number after the ranges, which must follow each other from placement 1
// on; 0 when they do not.
std::int64_t NumberAfter(const std::vector<Range> &ranges)
{
    std::int64_t next = 1;
    for (const Range &range : ranges) {
        if (range.FirstNumber != next || range.Count < 1)
            return 0;
        next += range.Count;
    }
    return next;
}

// Fields with one placement, a few, and thousands (several ranges per worker
// even on 7), and a run cut below its field's count, as a run is whose count
// passes 64 bits. One object serves every run, so none inherits the last.
TEST(RangeWorkers, RangesComeInOrderAndCoverEveryPlacementOnce)
{
    const struct {
        std::int32_t Cells;
        std::int32_t K;
        std::int64_t Last;  // 0: C(Cells, K)
    } cases[] = {{1, 1, 0},  {4, 4, 0},  {4, 1, 0},     {9, 2, 0},    {16, 8, 0},
                 {25, 3, 0}, {36, 5, 0}, {36, 5, 1000}, {144, 2, 257}};
    std::atomic<int> wakes{0};
    RangeWorkers workers;
    for (const auto &c : cases) {
        const std::int64_t last = c.Last != 0 ? c.Last : SaturatedBinomial(c.Cells, c.K);
        const std::uint64_t checksum = BruteForceChecksum(c.Cells, c.K, last);
        for (const int count : {1, 2, 7}) {
            SCOPED_TRACE(std::to_string(c.K) + " of " + std::to_string(c.Cells) + " up to "
                         + std::to_string(last) + " on " + std::to_string(count) + " workers");
            wakes = 0;
            workers.Start(c.Cells, c.K, last, count, [&wakes] { ++wakes; });
            const std::vector<Range> taken = TakeAll(workers);
            EXPECT_EQ(NumberAfter(taken), last + 1);
            std::uint64_t sum = 0;
            for (const Range &range : taken)
                sum += range.Checksum;
            EXPECT_EQ(sum, checksum);
            EXPECT_FALSE(workers.TakeNext().has_value());
            // The wake may come just after Done; Stop joins the last worker.
            workers.Stop();
            EXPECT_EQ(wakes.load(), 1);
        }
    }
}

// A stop in the middle of 9,075,135,300 placements joins the workers, which
// wake once, and hands out no range after it, neither one finished before it
// nor a later one; a new start begins again at placement 1.
TEST(RangeWorkers, AStopInTheMiddleHandsOutNothingMore)
{
    std::atomic<int> wakes{0};
    RangeWorkers workers;
    workers.Start(36, 18, SaturatedBinomial(36, 18), 2, [&wakes] { ++wakes; });
    const std::vector<Range> taken = TakeAll(workers, 1);
    ASSERT_FALSE(taken.empty());
    EXPECT_GT(NumberAfter(taken), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    workers.Stop();
    EXPECT_TRUE(workers.Done());
    EXPECT_EQ(wakes.load(), 1);
    EXPECT_FALSE(workers.TakeNext().has_value());
    workers.Stop();
    EXPECT_EQ(wakes.load(), 1);

    workers.Start(4, 2, 6, 2);
    EXPECT_EQ(NumberAfter(TakeAll(workers)), 7);
}

// A start that has no placements: the workers stop at once, hand out nothing
// and wake once.
TEST(RangeWorkers, NoPlacementsWakeOnceAndHandOutNothing)
{
    std::atomic<int> wakes{0};
    RangeWorkers workers;
    EXPECT_TRUE(workers.Done());
    EXPECT_FALSE(workers.TakeNext().has_value());
    workers.Start(4, 2, 0, 3, [&wakes] { ++wakes; });
    EXPECT_TRUE(TakeAll(workers).empty());
    workers.Stop();
    EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
}  // namespace placecount::test
