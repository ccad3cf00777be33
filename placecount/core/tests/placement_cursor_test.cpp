// The placement cursor as a plain iterator: from every start number of the
// small fields, against every placement found by brute force over the subsets
// of the cells, sorted.
#include "placement_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace placecount::test {
namespace {

using Cells = std::vector<std::int32_t>;

// Every set of k cells out of `cells` (at most 16), each as its increasing
// cell numbers, in lexicographic order: all subsets of the cells, kept when
// they have k, then sorted.
std::vector<Cells> AllPlacements(std::int32_t cells, std::int32_t k)
{
    std::vector<Cells> placements;
    for (std::uint32_t mask = 0; mask < (1U << cells); ++mask) {
        if (std::popcount(mask) != k)
            continue;
        Cells treasures;
        for (std::int32_t cell = 0; cell < cells; ++cell)
            if ((mask >> cell) & 1U)
                treasures.push_back(cell);
        placements.push_back(std::move(treasures));
    }
    std::sort(placements.begin(), placements.end());
    return placements;
}

std::uint64_t SumOf(const Cells &treasures)
{
    std::uint64_t sum = 0;
    for (const std::int32_t cell : treasures)
        sum += static_cast<std::uint64_t>(cell) + 1;
    return sum;
}

struct Field {
    std::int32_t Cells;
    std::int32_t K;
};

// From every start: the cursor stands on that placement; steps of 1, 2, 3 and
// more go where the brute-force list goes, with the checksum of every
// placement passed; a step past the end takes what is left and stops on the
// last placement, which then stays put.
TEST(PlacementCursor, FromEveryStartItWalksTheBruteForceOrder)
{
    const Field fields[] = {{1, 1}, {4, 1}, {4, 2},  {4, 4},  {9, 1},  {9, 2},  {9, 3},
                            {9, 4}, {9, 9}, {16, 1}, {16, 2}, {16, 5}, {16, 8}, {16, 15}};
    for (const auto &[cells, k] : fields) {
        SCOPED_TRACE(std::to_string(k) + " of " + std::to_string(cells) + " cells");
        const std::vector<Cells> all = AllPlacements(cells, k);
        const auto count = static_cast<std::int64_t>(all.size());
        // before[n]: the checksum of placements 1 to n.
        std::vector<std::uint64_t> before(all.size() + 1, 0);
        for (std::size_t n = 0; n < all.size(); ++n)
            before[n + 1] = before[n] + SumOf(all[n]);
        const auto at = [&all](std::int64_t number) {
            return all[static_cast<std::size_t>(number - 1)];
        };
        const auto checksum = [&before](std::int64_t from, std::int64_t to) {
            return before[static_cast<std::size_t>(to)]
                   - before[static_cast<std::size_t>(from - 1)];
        };

        for (std::int64_t start = 1; start <= count; ++start) {
            PlacementCursor cursor(cells, k, start);
            ASSERT_TRUE(cursor.Valid()) << start;
            ASSERT_EQ(cursor.Number(), start);
            ASSERT_EQ(Cells(cursor.Treasures().begin(), cursor.Treasures().end()), at(start));
            ASSERT_EQ(cursor.Checksum(), checksum(start, start));
            // A few bounded advances of growing length, then all the rest.
            std::int64_t number = start;
            for (std::int64_t steps = 1; steps <= 4 && number < count; ++steps) {
                const std::int64_t taken = cursor.Advance(steps);
                ASSERT_EQ(taken, std::min(steps, count - number)) << start;
                number += taken;
                ASSERT_EQ(cursor.Number(), number);
                ASSERT_EQ(Cells(cursor.Treasures().begin(), cursor.Treasures().end()), at(number))
                    << "from " << start;
                ASSERT_EQ(cursor.Checksum(), checksum(start, number)) << "from " << start;
            }
            ASSERT_EQ(cursor.Advance(count + 1), count - number) << start;
            ASSERT_EQ(cursor.Number(), count);
            ASSERT_EQ(Cells(cursor.Treasures().begin(), cursor.Treasures().end()), at(count));
            ASSERT_EQ(cursor.Checksum(), checksum(start, count)) << start;
            ASSERT_FALSE(cursor.Next());
            ASSERT_EQ(cursor.Advance(5), 0);
            ASSERT_EQ(cursor.Number(), count);
        }
    }
}

// Numbers and fields outside the ranges give a cursor that stands nowhere.
TEST(PlacementCursor, SenselessStartsGiveNoCursor)
{
    const struct {
        std::int32_t Cells;
        std::int32_t K;
        std::int64_t Number;
    } starts[] = {{4, 1, 0}, {4, 1, 5}, {4, 0, 1}, {4, 5, 1}, {0, 1, 1}, {145, 1, 1}, {9, 2, -1}};
    for (const auto &start : starts) {
        PlacementCursor cursor(start.Cells, start.K, start.Number);
        EXPECT_FALSE(cursor.Valid()) << start.Cells << " " << start.K << " " << start.Number;
        EXPECT_EQ(cursor.Number(), 0);
        EXPECT_EQ(cursor.Advance(3), 0);
        EXPECT_FALSE(cursor.Next());
    }
}

}  // namespace
}  // namespace placecount::test
