// The placement cursor as a plain iterator: from every start number of fields
// small enough to list, against every placement found by brute force in the
// standard library's order of arrangements; and cursors stepped together.
#include "placement_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace placecount::test {
namespace {

using Cells = std::vector<std::int32_t>;

// Every set of k cells out of `cells`, each as its increasing cell numbers, in
// lexicographic order: the standard library's walk through every arrangement
// of k marks on the cells, the marks first and moving back.
std::vector<Cells> AllPlacements(std::int32_t cells, std::int32_t k)
{
    std::vector<char> marked(static_cast<std::size_t>(cells), 0);
    std::fill_n(marked.begin(), k, 1);
    std::vector<Cells> placements;
    do {
        Cells treasures;
        for (std::int32_t cell = 0; cell < cells; ++cell)
            if (marked[static_cast<std::size_t>(cell)] != 0)
                treasures.push_back(cell);
        placements.push_back(std::move(treasures));
    } while (std::prev_permutation(marked.begin(), marked.end()));
    return placements;
}

// The placement's checksum term: a bit per treasure, the field's last cell
// lowest, wrapping around every 64 cells.
std::uint64_t SumOf(std::int32_t cells, const Cells &treasures)
{
    std::uint64_t sum = 0;
    for (const std::int32_t cell : treasures)
        sum += std::uint64_t{1} << ((cells - 1 - cell) % 64);
    return sum;
}

struct Field {
    std::int32_t Cells;
    std::int32_t K;
};

// From every start: the cursor stands on that placement; steps of 1, 2, 3 and
// more go where the brute-force list goes, with the checksum of every
// placement passed; a step past the end takes what is left and stops on the
// last placement, which then stays put. Past 64 cells the cursor keeps the
// field's last 64 cells apart from the cells before them: fields from 64 cells
// on, with few and with many treasures before those.
TEST(PlacementCursor, FromEveryStartItWalksTheBruteForceOrder)
{
    const Field fields[] = {{1, 1},   {4, 1},   {4, 2},     {4, 4},    {9, 1},   {9, 2},
                            {9, 3},   {9, 4},   {9, 9},     {16, 1},   {16, 2},  {16, 5},
                            {16, 8},  {16, 15}, {64, 1},    {64, 2},   {64, 63}, {64, 64},
                            {65, 1},  {65, 2},  {65, 64},   {66, 64},  {72, 70}, {81, 2},
                            {144, 1}, {144, 2}, {144, 143}, {144, 144}};
    for (const auto &[cells, k] : fields) {
        SCOPED_TRACE(std::to_string(k) + " of " + std::to_string(cells) + " cells");
        const std::vector<Cells> all = AllPlacements(cells, k);
        const auto count = static_cast<std::int64_t>(all.size());
        // before[n]: the checksum of placements 1 to n.
        std::vector<std::uint64_t> before(all.size() + 1, 0);
        for (std::size_t n = 0; n < all.size(); ++n)
            before[n + 1] = before[n] + SumOf(cells, all[n]);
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

// Cursors stepped together end where each would alone, with the same
// checksum, however many step together; when one reaches the last placement
// before its steps are done, the answer says so and every cursor stands on a
// placement it reached, its checksum that of the way there.
TEST(PlacementCursor, CursorsSteppedTogetherGoWhereEachGoesAlone)
{
    const struct {
        Field Of;
        std::vector<std::int64_t> Starts;
        std::int64_t Steps;
        bool TookAll;
    } cases[] = {
        {{16, 5}, {1}, 4000, true},
        {{16, 5}, {1, 1000, 17, 2}, 300, true},
        {{16, 5}, {9, 400, 3000, 5, 77, 1234, 8, 60, 300}, 1000, true},
        {{144, 2}, {1, 5000, 143, 144, 145, 9000}, 1200, true},
        {{72, 70}, {1, 70, 2000, 2400, 3}, 150, true},
        {{16, 5}, {1, 2, 4300, 3, 4, 5}, 100, false},
        {{144, 2}, {1, 10290, 3, 4, 5}, 100, false},
    };
    for (const auto &[field, starts, steps, tookAll] : cases) {
        SCOPED_TRACE(std::to_string(field.K) + " of " + std::to_string(field.Cells) + " cells, "
                     + std::to_string(starts.size()) + " cursors");
        std::vector<PlacementCursor> cursors;
        for (const std::int64_t start : starts)
            cursors.emplace_back(field.Cells, field.K, start);
        ASSERT_EQ(PlacementCursor::AdvanceTogether(cursors, steps), tookAll);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            PlacementCursor alone(field.Cells, field.K, starts[i]);
            const std::int64_t taken = cursors[i].Number() - starts[i];
            if (tookAll) {
                ASSERT_EQ(taken, steps);
            }
            ASSERT_EQ(alone.Advance(taken), taken);
            EXPECT_EQ(Cells(cursors[i].Treasures().begin(), cursors[i].Treasures().end()),
                      Cells(alone.Treasures().begin(), alone.Treasures().end()))
                << starts[i];
            EXPECT_EQ(cursors[i].Checksum(), alone.Checksum()) << starts[i];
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
