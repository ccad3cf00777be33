// The enumerator and its report: order, log lines, boxes, stop and failure.
#include "placement_enumerator.h"
#include "placement_log.h"
#include "recording_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace placecount::test {
namespace {

using Lines = std::vector<std::string>;

EnumerationResult RunOn(RecordingView &view, std::int32_t side, std::int32_t k,
                        CounterState *stateOut = nullptr)
{
    CounterState state = FieldOfSide(side);
    const auto result = EnumeratePlacements(state, view, k);
    if (stateOut)
        *stateOut = state;
    return result;
}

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

TEST(EnumerationLog, TwoByTwoWithOneTreasureGivesExactlyTheseLines)
{
    RecordingView view;
    const auto result = RunOn(view, 2, 1);
    EXPECT_EQ(result.End, EnumerationEnd::Finished);
    EXPECT_EQ(result.PlacementCount, 4);
    const Lines expected{
        "Вариант: 1", "X.",         "..", "",           "",   "Вариант: 2", ".X", "..",
        "",           "4 = 1+3",    "",   "Вариант: 3", "..", "X.",         "",   "4 = 2+2",
        "",           "Вариант: 4", "..", ".X",         "",   "4 = 3+1",    "",
    };
    EXPECT_EQ(view.Log, expected);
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
    RecordingView view;
    RunOn(view, c.Side, c.K);
    EXPECT_EQ(EntryOf(view.Log, c.Number), c.Entry);
}

INSTANTIATE_TEST_SUITE_P(
    SmallFields, EntryLinesTest,
    testing::Values(EntryCase{2, 2, 1, {"Вариант: 1", "XX", "..", "", ""}},
                    EntryCase{2, 2, 2, {"Вариант: 2", "X.", "X.", "", ""}},
                    EntryCase{2, 2, 3, {"Вариант: 3", "X.", ".X", "", ""}},
                    EntryCase{2, 2, 4, {"Вариант: 4", ".X", "X.", "", "4 = 1+1+2", ""}},
                    EntryCase{2, 2, 5, {"Вариант: 5", ".X", ".X", "", "4 = 1+2+1", ""}},
                    EntryCase{2, 2, 6, {"Вариант: 6", "..", "XX", "", "4 = 2+1+1", ""}},
                    EntryCase{2, 4, 1, {"Вариант: 1", "XX", "XX", "", ""}},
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
// triangle; the entries with a treasure in cell 0 come first and are exactly the
// ones without a decomposition line; the line count is what the window is told.
TEST(Enumeration, EveryFieldUpToFourByFourAndEveryTreasureCount)
{
    std::int64_t pascal[17][17] = {};
    for (int n = 0; n <= 16; ++n) {
        pascal[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            pascal[n][k] = pascal[n - 1][k - 1] + pascal[n - 1][k];
    }
    for (std::int32_t side = 2; side <= 4; ++side) {
        const std::int32_t cells = side * side;
        for (std::int32_t k = 1; k <= cells; ++k) {
            SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side)
                         + ", k = " + std::to_string(k));
            RecordingView view;
            view.RecordRepaints = false;
            CounterState state;
            const auto result = RunOn(view, side, k, &state);
            const std::int64_t count = pascal[cells][k];
            ASSERT_EQ(result.End, EnumerationEnd::Finished);
            ASSERT_EQ(result.PlacementCount, count);
            ASSERT_EQ(static_cast<std::int64_t>(view.Placements.size()), count);
            EXPECT_TRUE(std::is_sorted(view.Placements.begin(), view.Placements.end()));
            EXPECT_EQ(std::set(view.Placements.begin(), view.Placements.end()).size(),
                      view.Placements.size());
            for (const auto &p : view.Placements) {
                ASSERT_EQ(static_cast<std::int32_t>(p.size()), k);
                ASSERT_TRUE(std::is_sorted(p.begin(), p.end()) && p.front() >= 0
                            && p.back() < cells);
            }
            const std::int64_t withCellZero = pascal[cells - 1][k - 1];
            const auto entries = Entries(view.Log);
            ASSERT_EQ(static_cast<std::int64_t>(entries.size()), count);
            for (std::int64_t n = 1; n <= count; ++n) {
                const auto &entry = entries[static_cast<std::size_t>(n - 1)];
                ASSERT_EQ(entry.front(), "Вариант: " + std::to_string(n));
                const bool decomposed = entry.size() == static_cast<std::size_t>(side + 4);
                ASSERT_EQ(decomposed, n > withCellZero) << "entry " << n;
                ASSERT_EQ(view.Placements[static_cast<std::size_t>(n - 1)].front() == 0,
                          n <= withCellZero);
            }
            EXPECT_EQ(static_cast<std::int64_t>(view.Log.size()), EnumerationLineCount(side, k));
            // The last k cells stay marked; cells outside the field are untouched.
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

TEST(EnumerationBoxes, OneAtATimeShowsEachPlacementBeforeLoggingItThenTheTotal)
{
    RecordingView view;
    view.OneAtATimeTicked = true;
    CounterState state = FieldOfSide(2);
    std::vector<std::pair<Lines, std::size_t>> atBoxes;  // field picture, log size
    view.DuringBox = [&] { atBoxes.emplace_back(FieldPicture(state, 3, 3), view.Log.size()); };
    const auto result = EnumeratePlacements(state, view, 1);

    EXPECT_EQ(result.End, EnumerationEnd::Finished);
    EXPECT_EQ(result.PlacementCount, 4);
    const Lines calls{
        "repaint",
        "box Вариант: 1 [stop]",
        "append 1",
        "repaint",
        "box Вариант: 2 [stop]",
        "append 2",
        "repaint",
        "box Вариант: 3 [stop]",
        "append 3",
        "repaint",
        "box Вариант: 4 [stop]",
        "append 4",
        "box Все варианты: 4",
    };
    EXPECT_EQ(view.Calls, calls);
    ASSERT_EQ(atBoxes.size(), 5U);
    EXPECT_EQ(atBoxes[0], std::make_pair(Lines{"X.-", "..-", "---"}, std::size_t{0}));
    EXPECT_EQ(atBoxes[2], std::make_pair(Lines{"..-", "X.-", "---"}, std::size_t{11}));
    EXPECT_EQ(atBoxes[4], std::make_pair(Lines{"..-", ".X-", "---"}, std::size_t{23}));

    // Unticked: the same log, no box at all.
    RecordingView quiet;
    RunOn(quiet, 2, 1);
    EXPECT_EQ(quiet.Log, view.Log);
    EXPECT_EQ(std::count_if(quiet.Calls.begin(), quiet.Calls.end(),
                            [](const std::string &c) { return c.rfind("box", 0) == 0; }),
              0);
}

TEST(EnumerationStop, StopAtABoxKeepsEarlierEntriesAndThatPlacement)
{
    RecordingView view;
    view.OneAtATimeTicked = true;
    view.StopAtBox = 3;
    CounterState state;
    const auto result = RunOn(view, 2, 1, &state);
    EXPECT_EQ(result.End, EnumerationEnd::Stopped);
    EXPECT_EQ(result.PlacementCount, 3);
    EXPECT_EQ(view.Calls.back(), "box Вариант: 3 [stop]");
    EXPECT_EQ(view.Log.size(), 11U);
    EXPECT_EQ(FieldPicture(state, 3, 3), (Lines{"..-", "X.-", "---"}));
}

TEST(EnumerationStop, KeepGoingFalseEndsAfterThatPlacementsEntry)
{
    RecordingView full;
    full.RecordRepaints = false;
    RunOn(full, 4, 8);
    ASSERT_GE(full.KeepGoingDone.size(), 3U);  // 12870 placements
    // Asked often enough to stop within a blink.
    std::int64_t previous = 0;
    for (const auto done : full.KeepGoingDone) {
        EXPECT_LE(done - previous, 4096);
        previous = done;
    }

    RecordingView view;
    view.RecordRepaints = false;
    view.CancelAtDone = full.KeepGoingDone[1];
    CounterState state;
    const auto result = RunOn(view, 4, 8, &state);
    EXPECT_EQ(result.End, EnumerationEnd::Stopped);
    EXPECT_EQ(result.PlacementCount, view.CancelAtDone);
    ASSERT_EQ(static_cast<std::int64_t>(view.Placements.size()), view.CancelAtDone);
    EXPECT_TRUE(std::equal(view.Log.begin(), view.Log.end(), full.Log.begin()));
    // Field shows the last placement logged.
    const auto &last = view.Placements.back();
    for (std::int32_t p = 0; p < 16; ++p)
        EXPECT_EQ(MarkAt(state.Field, p % 4, p / 4),
                  std::count(last.begin(), last.end(), p) ? CellTreasure : CellFree);
    EXPECT_EQ(std::count_if(view.Calls.begin(), view.Calls.end(),
                            [](const std::string &c) { return c.rfind("box", 0) == 0; }),
              0);
}

// The log (11 lines) is full at placement 3: the run fails there with one error and
// no final box, keeping the first two entries and the third placement on the field.
TEST(EnumerationFailure, RefusedEntryEndsTheRunAsFailed)
{
    TwinLogView view(11);
    view.OneAtATimeTicked = true;
    CounterState state;
    const auto result = RunOn(view, 2, 1, &state);
    EXPECT_EQ(result.End, EnumerationEnd::Failed);
    EXPECT_EQ(result.PlacementCount, 3);
    EXPECT_EQ(view.Store.LineCount(), 11);
    EXPECT_EQ(view.Log.size(), 11U);
    ASSERT_GE(view.Calls.size(), 2U);
    EXPECT_EQ(view.Calls[view.Calls.size() - 2], "box Вариант: 3 [stop]");
    EXPECT_EQ(view.Calls.back().rfind("error ", 0), 0U);
    EXPECT_EQ(FieldPicture(state, 3, 3), (Lines{"..-", "X.-", "---"}));
}

TEST(Enumeration, SenselessTreasureCountsReportNothing)
{
    struct Case {
        std::int32_t Side;
        std::int32_t K;
    };
    for (const auto &[side, k] : {Case{2, 0}, Case{2, 5}, Case{2, -1}, Case{12, 100}}) {
        RecordingView view;
        CounterState state = FieldOfSide(side);
        const auto result = EnumeratePlacements(state, view, k);
        EXPECT_EQ(result.End, EnumerationEnd::Failed) << k << " on " << side << " x " << side;
        EXPECT_EQ(result.PlacementCount, 0);
        EXPECT_TRUE(view.Calls.empty());
    }
}

// The field must be a square whose cells CellCount counts: a wrong CellCount, a
// field that is not square and one larger than the grid report nothing and
// leave Field alone, even where their cells would fit in the grid.
TEST(Enumeration, NeedsASquareFieldWithItsOwnCellCount)
{
    struct Field {
        const char *What;
        std::int32_t Width;
        std::int32_t Height;
        std::int32_t CellCount;
        bool Sound;
    };
    const Field fields[] = {
        {"cell count not width x height", 3, 3, 4, false},
        {"cell count above width x height", 2, 2, 9, false},
        {"not square", 2, 3, 6, false},
        {"not square, wide", 4, 2, 8, false},
        {"wider than the grid", 13, 13, 169, false},
        {"no cells", 0, 0, 0, false},
        {"one cell", 1, 1, 1, true},
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.What);
        RecordingView view;
        CounterState state;
        state.FieldWidth = f.Width;
        state.FieldHeight = f.Height;
        state.CellCount = f.CellCount;
        const auto result = EnumeratePlacements(state, view, 1);
        EXPECT_EQ(result.End, f.Sound ? EnumerationEnd::Finished : EnumerationEnd::Failed);
        EXPECT_EQ(result.PlacementCount, f.Sound ? 1 : 0);
        EXPECT_EQ(view.Calls.empty(), !f.Sound);
        EXPECT_EQ(FieldPicture(state, 2, 2), f.Sound ? (Lines{"X-", "--"}) : (Lines{"--", "--"}));
    }
}

}  // namespace
}  // namespace placecount::test
