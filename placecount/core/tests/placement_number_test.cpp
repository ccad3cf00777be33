// A placement computed from its number, against the enumeration itself, an
// independent walk and an independent unranking in big integers.
#include "binomial.h"
#include "placement_number.h"
#include "run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

namespace placecount::test {
namespace {

using Cells = std::vector<std::int32_t>;

Cells PlacementOf(std::int32_t cells, std::int32_t k, std::int64_t number)
{
    Cells treasures(static_cast<std::size_t>(k), -1);
    EXPECT_TRUE(PlacementAt(cells, number, treasures))
        << number << " of C(" << cells << ", " << k << ")";
    return treasures;
}

// The next placement in lexicographic order, found without any count: the
// rightmost treasure that can move steps on, the ones after it follow closely.
bool StepForward(Cells &treasures, std::int32_t cells)
{
    const auto k = static_cast<std::int32_t>(treasures.size());
    std::int32_t i = k - 1;
    while (i >= 0 && treasures[static_cast<std::size_t>(i)] == cells - k + i)
        --i;
    if (i < 0)
        return false;
    ++treasures[static_cast<std::size_t>(i)];
    for (std::int32_t j = i + 1; j < k; ++j)
        treasures[static_cast<std::size_t>(j)] = treasures[static_cast<std::size_t>(j - 1)] + 1;
    return true;
}

// The treasures marked on the field, in cell order.
Cells TreasuresOnField(const CounterState &state)
{
    Cells treasures;
    for (std::int32_t p = 0; p < state.CellCount(); ++p)
        if (MarkAt(state.Field, p % state.FieldWidth, p / state.FieldWidth) == CellTreasure)
            treasures.push_back(p);
    return treasures;
}

// Unranking another way, in exact big integers: mirrored (cell c to
// cells - 1 - c), lexicographic order is colexicographic order backwards, and
// a set {b1 < ... < bk} has colex rank C(b1, 1) + ... + C(bk, k).
Cells BigUnrank(std::int32_t cells, std::int32_t k, std::int64_t number)
{
    BigInt colexRank = Binomial(cells, k) - number;
    Cells treasures;
    std::int32_t below = cells;
    for (std::int32_t i = k; i >= 1; --i) {
        std::int32_t b = below - 1;
        while (Binomial(b, i) > colexRank)
            --b;
        colexRank -= Binomial(b, i);
        treasures.push_back(cells - 1 - b);
        below = b;
    }
    return treasures;
}

// Every placement of every field up to 4 x 4 and every k the window offers:
// the one a run shows at box N is placement N computed from N, and the walk
// forward from placement 1 meets them all in turn.
TEST(PlacementAt, EveryPlacementUpToFourByFourIsTheOneTheRunShows)
{
    for (std::int32_t side = 2; side <= 4; ++side) {
        const std::int32_t cells = side * side;
        for (std::int32_t k = 1; k <= cells / 2; ++k) {
            SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side)
                         + ", k = " + std::to_string(k));
            RunFixture f(side, k);
            std::int64_t boxes = 0;
            Cells walked(static_cast<std::size_t>(k));
            for (std::int32_t i = 0; i < k; ++i)
                walked[static_cast<std::size_t>(i)] = i;
            bool walkGoesOn = true;
            ASSERT_TRUE(f.Runner.Start(true, 0));
            f.Drive([&](const std::string &text) {
                if (text.find("Все варианты") != std::string::npos)
                    return BoxAnswer::Ok;
                ++boxes;
                EXPECT_TRUE(walkGoesOn);
                const Cells computed = PlacementOf(cells, k, boxes);
                EXPECT_EQ(TreasuresOnField(f.Settings.State()), computed) << "placement " << boxes;
                EXPECT_EQ(walked, computed) << "placement " << boxes;
                walkGoesOn = StepForward(walked, cells);
                return BoxAnswer::Ok;
            });
            const EnumerationResult result = *f.Runner.LastResult();
            ASSERT_EQ(result.End, EnumerationEnd::Finished);
            EXPECT_EQ(boxes, result.PlacementCount);
            EXPECT_FALSE(walkGoesOn);
            EXPECT_EQ(SaturatedBinomial(cells, k), result.PlacementCount);
            Cells none(static_cast<std::size_t>(k), -1);
            EXPECT_FALSE(PlacementAt(cells, result.PlacementCount + 1, none));
            EXPECT_FALSE(PlacementAt(cells, 0, none));
            EXPECT_EQ(none, Cells(static_cast<std::size_t>(k), -1));
        }
    }
}

// Random numbers on the fields the window offers, up to the last 64-bit number
// where the count is larger: against big-integer unranking, and the next
// placements against a walk forward from there.
TEST(PlacementAt, RandomNumbersOnLargerFields)
{
    std::mt19937_64 random(2024);
    for (const auto &[side, k] : {std::pair{5, 12}, {6, 18}, {8, 24}, {9, 5}, {12, 1}, {12, 72}}) {
        const std::int32_t cells = side * side;
        const std::int64_t last = SaturatedInt64(Binomial(cells, k));
        EXPECT_EQ(SaturatedBinomial(cells, k), last);
        std::vector<std::int64_t> numbers{1, last, last - 30};
        for (int i = 0; i < 30; ++i)
            numbers.push_back(std::uniform_int_distribution<std::int64_t>(1, last)(random));
        for (const std::int64_t number : numbers) {
            SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side) + " with "
                         + std::to_string(k) + ", placement " + std::to_string(number));
            Cells walked = PlacementOf(cells, k, number);
            ASSERT_EQ(walked, BigUnrank(cells, k, number));
            for (std::int64_t step = 1; step <= 30 && number <= last - step; ++step) {
                const std::int64_t next = number + step;
                ASSERT_TRUE(StepForward(walked, cells));
                ASSERT_EQ(PlacementOf(cells, k, next), walked) << "placement " << next;
            }
        }
    }
    // The last placement has the last k cells.
    Cells lastOfFive = PlacementOf(25, 12, 5'200'300);
    EXPECT_EQ(lastOfFive.front(), 13);
    EXPECT_EQ(lastOfFive.back(), 24);
}

TEST(PlacementAt, SaturatedBinomialAndSenselessArguments)
{
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(SaturatedBinomial(36, 18), 9'075'135'300);
    EXPECT_EQ(SaturatedBinomial(66, 33), 7'219'428'434'016'265'740);  // the largest below 2^63
    EXPECT_EQ(SaturatedBinomial(68, 34), most);
    EXPECT_EQ(SaturatedBinomial(144, 72), most);
    EXPECT_EQ(SaturatedBinomial(145, 1), 0);
    EXPECT_EQ(SaturatedBinomial(4, 5), 0);
    // Every entry of the table against the exact count.
    for (std::int32_t n = 0; n <= 144; ++n)
        for (std::int32_t k = 0; k <= n; ++k)
            ASSERT_EQ(SaturatedBinomial(n, k), SaturatedInt64(Binomial(n, k))) << n << " " << k;
    Cells treasures(3, -1);
    EXPECT_FALSE(PlacementAt(2, 1, treasures));    // more treasures than cells
    EXPECT_FALSE(PlacementAt(145, 1, treasures));  // more cells than the grid has
    Cells none;
    EXPECT_FALSE(PlacementAt(4, 1, none));  // no treasures
    EXPECT_EQ(treasures, Cells(3, -1));
}

}  // namespace
}  // namespace placecount::test
