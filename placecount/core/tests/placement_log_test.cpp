// The log of runs gives back exactly the lines of the placements appended to it.
#include "placement_log.h"
#include "placement_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace placecount::test {
namespace {

using Lines = std::vector<std::string>;

void ExpectSameLines(const PlacementLog &log, const Lines &expected)
{
    ASSERT_EQ(log.LineCount(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(log.Line(static_cast<std::int64_t>(i)).Written(), expected[i]) << "line " << i;
}

// The lines of placement `number` of k treasures on a side x side field.
Lines EntryOf(std::int32_t side, std::int32_t k, std::int64_t number)
{
    std::vector<std::int32_t> treasures(static_cast<std::size_t>(k));
    EXPECT_TRUE(PlacementAt(side * side, number, treasures));
    Lines lines;
    for (const CoreText &line : EntryLines(PlacementRef{number, side, side, treasures}))
        lines.push_back(line.Written());
    return lines;
}

// The runs of whole enumerations in a row, of different sizes, one after
// another of the same size, one stopped short, each appended in ranges as the
// workers finish them, read back line by line against the entries of their
// numbers, before and after a Clear.
TEST(PlacementLog, GivesBackTheLinesOfSeveralRunsAndAfterClear)
{
    struct Run {
        std::int32_t Side;
        std::int32_t K;
        std::int64_t Count;  // the placements logged, from 1
    };
    PlacementLog log;
    Lines expected;
    std::mt19937_64 random(7);
    const auto append = [&](const Run &run) {
        for (std::int64_t first = 1; first <= run.Count;) {
            const std::int64_t count = std::min(
                run.Count - first + 1, std::uniform_int_distribution<std::int64_t>(1, 300)(random));
            ASSERT_EQ(log.Append({run.Side, run.Side, run.K, first, count}), count);
            for (std::int64_t n = first; n < first + count; ++n)
                for (auto &line : EntryOf(run.Side, run.K, n))
                    expected.push_back(std::move(line));
            first += count;
        }
    };
    const Run runs[] = {{2, 1, 4},      {3, 3, 84}, {3, 3, 84}, {2, 2, 6},   {4, 5, 4368},
                        {12, 2, 10296}, {5, 1, 25}, {3, 2, 7},  {4, 8, 8192}};
    for (const Run &run : runs)
        append(run);
    ExpectSameLines(log, expected);
    // One record per run: the three of 3 x 3 with 3 and 2 are separate runs,
    // as each starts again at 1.
    EXPECT_EQ(log.RunCount(), 9U);

    log.Clear();
    expected.clear();
    EXPECT_EQ(log.LineCount(), 0);
    EXPECT_EQ(log.RunCount(), 0U);
    EXPECT_TRUE(log.Line(0).Empty());
    append({3, 2, 36});
    append({2, 1, 4});
    ExpectSameLines(log, expected);
}

// Runs that no enumeration gives in this order: numbers that jump back, a
// short entry (treasure in cell 0) after a long one, a change of size, and a
// run that goes on from the one before and joins its record.
TEST(PlacementLog, GivesBackArbitraryRuns)
{
    const PlacementRun runs[] = {
        {3, 3, 2, 7, 3},     {3, 3, 2, 3, 2},     {2, 2, 1, 1, 1},
        {12, 12, 2, 140, 5}, {12, 12, 2, 145, 2}, {3, 3, 9, 1, 1},
    };
    PlacementLog log;
    Lines expected;
    for (const auto &run : runs) {
        ASSERT_EQ(log.Append(run), run.Count);
        for (std::int64_t n = run.FirstNumber; n < run.FirstNumber + run.Count; ++n)
            for (auto &line : EntryOf(run.FieldWidth, run.K, n))
                expected.push_back(std::move(line));
    }
    EXPECT_EQ(log.RunCount(), 5U);
    ExpectSameLines(log, expected);
}

// 6 x 6 with 18 in runs, no enumeration needed: over 86 billion lines, past
// both the 32-bit range and anything a store per placement could hold. The
// first, last and random lines read back against the entries of their numbers.
TEST(PlacementLog, RunsPastThirtyTwoBitsReadBackAnywhere)
{
    const std::int64_t all = 9'075'135'300;
    const std::int64_t shortOnes = 4'537'567'650;  // C(35, 17): treasure in cell 0
    PlacementLog log;
    ASSERT_EQ(log.Append({2, 2, 1, 1, 4}), 4);
    ASSERT_EQ(log.Append({6, 6, 18, 1, 1000}), 1000);
    ASSERT_EQ(log.Append({6, 6, 18, 1001, all - 1000}), all - 1000);
    EXPECT_EQ(log.RunCount(), 2U);
    const std::int64_t head = 23;
    ASSERT_EQ(log.LineCount(), head + shortOnes * 9 + (all - shortOnes) * 10);
    EXPECT_EQ(log.LineCount(), 86'213'785'350 + head);

    const auto expectEntry = [&](std::int64_t number, std::int64_t firstLine) {
        const Lines entry = EntryOf(6, 18, number);
        for (std::size_t i = 0; i < entry.size(); ++i)
            ASSERT_EQ(log.Line(firstLine + static_cast<std::int64_t>(i)).Written(), entry[i])
                << "entry " << number << ", line " << i;
    };
    expectEntry(1, head);
    expectEntry(shortOnes, head + (shortOnes - 1) * 9);
    expectEntry(shortOnes + 1, head + shortOnes * 9);
    expectEntry(all, log.LineCount() - 10);
    EXPECT_EQ(log.Line(log.LineCount() - 10).Written(), "Вариант: 9075135300");
    EXPECT_EQ(log.Line(log.LineCount() - 2).Written(),
              "36 = 18+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1");
    EXPECT_TRUE(log.Line(log.LineCount()).Empty());
    std::mt19937_64 random(12);
    for (int i = 0; i < 200; ++i) {
        const std::int64_t number =
            std::uniform_int_distribution<std::int64_t>(shortOnes + 1, all)(random);
        expectEntry(number, head + shortOnes * 9 + (number - shortOnes - 1) * 10);
    }
}

// Past its line limit the log takes the placements that fit, in order, and no
// more; what is not a run of one enumeration it does not take at all.
TEST(PlacementLog, TakesWhatFitsAndRefusesSenselessRuns)
{
    PlacementLog log(16);
    EXPECT_EQ(log.Append({2, 2, 1, 1, 3}), 2);  // 5 + 6 lines; the third would need 6
    EXPECT_EQ(log.LineCount(), 11);
    EXPECT_EQ(log.Append({2, 2, 1, 3, 2}), 0);
    EXPECT_EQ(log.Append({2, 2, 2, 1, 2}), 1);  // a short entry of 5 lines still fits
    EXPECT_EQ(log.LineCount(), 16);
    EXPECT_EQ(log.Line(11).Written(), "Вариант: 1");
    EXPECT_TRUE(log.Line(10).Empty());
    EXPECT_TRUE(log.Line(16).Empty());

    log.Clear();
    EXPECT_EQ(log.Append({2, 2, 1, 2, 1}), 1);
    EXPECT_EQ(log.Line(4).Written(), "4 = 1+3");

    PlacementLog roomy;
    const PlacementRun senseless[] = {
        {2, 2, 1, 4, 2},    // past C(4, 1)
        {2, 2, 1, 0, 1},    // number 0
        {2, 2, 0, 1, 1},    // no treasures
        {2, 2, 5, 1, 1},    // more treasures than cells
        {0, 2, 1, 1, 1},    // no cells
        {13, 13, 1, 1, 1},  // more than 144 cells
        {2, 2, 1, 1, 0},    // nothing
    };
    for (const auto &run : senseless)
        EXPECT_EQ(roomy.Append(run), 0) << run.FieldWidth << " " << run.K << " " << run.FirstNumber;
    EXPECT_EQ(roomy.LineCount(), 0);
    // Near the 64-bit limit the count stops short of it instead of wrapping.
    PlacementLog full(PlacementLog::MostLines);
    EXPECT_EQ(full.Append({12, 12, 72, 1, PlacementLog::MostLines}), PlacementLog::MostLines / 15);
    EXPECT_LE(full.LineCount(), PlacementLog::MostLines);
    EXPECT_GT(full.LineCount(), PlacementLog::MostLines - 16);
}

}  // namespace
}  // namespace placecount::test
