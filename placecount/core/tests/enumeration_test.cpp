// A whole run, one box at a time and on the workers: order, log lines, the
// boxes and what the grid and the log show at each.
#include "counter_run.h"
#include "run_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace placecount::test {
namespace {

// The log cut into entries, each from its "Вариант: " line to the next.
std::vector<Lines> Entries(const Lines &log)
{
    std::vector<Lines> entries;
    for (const auto &line : log) {
        if (line.rfind("Вариант: ", 0) == 0 || entries.empty())
            entries.emplace_back();
        entries.back().push_back(line);
    }
    return entries;
}

// The lines of entry "Вариант: number" (the first with that number).
Lines EntryOf(const Lines &log, std::int64_t number)
{
    for (auto &entry : Entries(log))
        if (entry.front() == "Вариант: " + std::to_string(number))
            return entry;
    return {};
}

// The log of a whole run without boxes.
Lines RunLog(std::int32_t side, std::int32_t k)
{
    RunFixture f(side, k);
    f.RunToEnd(false);
    return f.LogLines();
}

TEST(EnumerationLog, TwoByTwoWithOneTreasureGivesExactlyTheseLines)
{
    const Lines expected{
        "Вариант: 1", "X.",         "..", "",           "",   "Вариант: 2", ".X", "..",
        "",           "4 = 1+3",    "",   "Вариант: 3", "..", "X.",         "",   "4 = 2+2",
        "",           "Вариант: 4", "..", ".X",         "",   "4 = 3+1",    "",
    };
    EXPECT_EQ(RunLog(2, 1), expected);
}

struct EntryCase {
    std::int32_t Side;
    std::int32_t K;
    std::int64_t Number;
    Lines Entry;
};

void PrintTo(const EntryCase &c, std::ostream *out)
{
    *out << c.Side << " x " << c.Side << " with " << c.K << ", entry " << c.Number;
}

class EntryLinesTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryLinesTest, EntryReadsAsDrawn)
{
    const auto &c = GetParam();
    EXPECT_EQ(EntryOf(RunLog(c.Side, c.K), c.Number), c.Entry);
}

INSTANTIATE_TEST_SUITE_P(
    SmallFields, EntryLinesTest,
    testing::Values(EntryCase{2, 2, 1, {"Вариант: 1", "XX", "..", "", ""}},
                    EntryCase{2, 2, 2, {"Вариант: 2", "X.", "X.", "", ""}},
                    EntryCase{2, 2, 3, {"Вариант: 3", "X.", ".X", "", ""}},
                    EntryCase{2, 2, 4, {"Вариант: 4", ".X", "X.", "", "4 = 1+1+2", ""}},
                    EntryCase{2, 2, 5, {"Вариант: 5", ".X", ".X", "", "4 = 1+2+1", ""}},
                    EntryCase{2, 2, 6, {"Вариант: 6", "..", "XX", "", "4 = 2+1+1", ""}},
                    EntryCase{3, 2, 8, {"Вариант: 8", "X..", "...", "..X", "", ""}},
                    EntryCase{3, 2, 9, {"Вариант: 9", ".XX", "...", "...", "", "9 = 1+1+7", ""}},
                    EntryCase{3, 2, 10, {"Вариант: 10", ".X.", "X..", "...", "", "9 = 1+2+6", ""}},
                    EntryCase{3, 2, 36, {"Вариант: 36", "...", "...", ".XX", "", "9 = 7+1+1", ""}},
                    EntryCase{
                        3, 3, 84, {"Вариант: 84", "...", "...", "XXX", "", "9 = 6+1+1+1", ""}}),
    [](const testing::TestParamInfo<EntryCase> &param) {
        return "Side" + std::to_string(param.param.Side) + "K" + std::to_string(param.param.K)
               + "Entry" + std::to_string(param.param.Number);
    });

// Every placement once, in lexicographic order, against C(n, k) from Pascal's
// triangle, read from the rows the log draws; the entries with a treasure in
// cell 0 come first and are exactly the ones without a decomposition line; the
// line count is what the window is told; the grid ends on the last k cells.
TEST(Enumeration, EveryFieldUpToFourByFourAndEveryTreasureCountTheWindowOffers)
{
    std::int64_t pascal[17][17] = {};
    for (int n = 0; n <= 16; ++n) {
        pascal[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            pascal[n][k] = pascal[n - 1][k - 1] + pascal[n - 1][k];
    }
    for (std::int32_t side = 2; side <= 4; ++side) {
        const std::int32_t cells = side * side;
        for (std::int32_t k = 1; k <= cells / 2; ++k) {
            SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side)
                         + ", k = " + std::to_string(k));
            RunFixture f(side, k);
            const EnumerationResult result = f.RunToEnd(false);
            const std::int64_t count = pascal[cells][k];
            ASSERT_EQ(result.End, EnumerationEnd::Finished);
            ASSERT_EQ(result.PlacementCount, count);
            const Lines log = f.LogLines();
            const auto entries = Entries(log);
            ASSERT_EQ(static_cast<std::int64_t>(entries.size()), count);
            std::vector<std::vector<std::int32_t>> placements;
            const std::int64_t withCellZero = pascal[cells - 1][k - 1];
            for (std::int64_t n = 1; n <= count; ++n) {
                const auto &entry = entries[static_cast<std::size_t>(n - 1)];
                ASSERT_EQ(entry.front(), "Вариант: " + std::to_string(n));
                std::vector<std::int32_t> treasures;
                for (std::int32_t r = 0; r < side; ++r)
                    for (std::int32_t c = 0; c < side; ++c)
                        if (entry[static_cast<std::size_t>(1 + r)][static_cast<std::size_t>(c)]
                            == 'X')
                            treasures.push_back(r * side + c);
                ASSERT_EQ(static_cast<std::int32_t>(treasures.size()), k) << "entry " << n;
                const bool decomposed = entry.size() == static_cast<std::size_t>(side + 4);
                ASSERT_EQ(decomposed, n > withCellZero) << "entry " << n;
                ASSERT_EQ(treasures.front() == 0, n <= withCellZero);
                placements.push_back(std::move(treasures));
            }
            EXPECT_TRUE(std::is_sorted(placements.begin(), placements.end()));
            EXPECT_EQ(std::set(placements.begin(), placements.end()).size(), placements.size());
            EXPECT_EQ(static_cast<std::int64_t>(log.size()), EnumerationLineCount(side, k));
            // The last k cells stay marked; cells outside the field are untouched.
            const CounterState &state = f.Settings.State();
            for (std::int32_t p = 0; p < 144; ++p) {
                const std::int32_t c = p % 12;
                const std::int32_t r = p / 12;
                const std::int32_t expected = c >= side || r >= side      ? CellOutside
                                              : r * side + c >= cells - k ? CellTreasure
                                                                          : CellFree;
                ASSERT_EQ(MarkAt(state.Field, c, r), expected) << "column " << c << ", row " << r;
            }
        }
    }
}

// Each box shows while the grid shows its placement and the log holds the
// entries before it; then the total. Without boxes: the same log.
TEST(EnumerationBoxes, OneAtATimeShowsEachPlacementBeforeLoggingItThenTheTotal)
{
    RunFixture f(2, 1);
    std::vector<std::pair<Lines, std::int64_t>> atBoxes;  // field picture, log lines
    ASSERT_TRUE(f.Runner.Start(true, 0));
    f.Drive([&f, &atBoxes](const std::string &) {
        atBoxes.emplace_back(FieldPicture(f.Settings.State(), 3, 3), f.Log.LineCount());
        return BoxAnswer::Ok;
    });
    EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Finished);
    EXPECT_EQ(f.Runner.LastResult()->PlacementCount, 4);
    EXPECT_EQ(f.Window.Only("box"),
              (Lines{"box Вариант: 1 [stop]", "box Вариант: 2 [stop]", "box Вариант: 3 [stop]",
                     "box Вариант: 4 [stop]", "box Все варианты: 4"}));
    ASSERT_EQ(atBoxes.size(), 5U);
    EXPECT_EQ(atBoxes[0], std::make_pair(Lines{"X.-", "..-", "---"}, std::int64_t{0}));
    EXPECT_EQ(atBoxes[2], std::make_pair(Lines{"..-", "X.-", "---"}, std::int64_t{11}));
    EXPECT_EQ(atBoxes[4], std::make_pair(Lines{"..-", ".X-", "---"}, std::int64_t{23}));
    EXPECT_EQ(RunLog(2, 1), f.LogLines());
}

}  // namespace
}  // namespace placecount::test
