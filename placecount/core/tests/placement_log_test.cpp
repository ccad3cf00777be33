// The compact log gives back exactly the lines of the entries appended to it.
#include "placement_log.h"
#include "recording_view.h"

#include <gtest/gtest.h>

namespace placecount::test {
namespace {

using Lines = std::vector<std::string>;

// Feeds the real log and a plain list of strings side by side.
class TwinLogView : public RecordingView {
public:
    PlacementLog Store;
    bool AppendPlacement(const PlacementRef &placement) override
    {
        return Store.Append(placement) && RecordingView::AppendPlacement(placement);
    }
};

void Enumerate(TwinLogView &view, std::int32_t side, std::int32_t k)
{
    CounterState state = FieldOfSide(side);
    ASSERT_EQ(EnumeratePlacements(state, view, k, side * side).End, EnumerationEnd::Finished);
}

void ExpectSameLines(const PlacementLog &log, const Lines &expected)
{
    ASSERT_EQ(log.LineCount(), static_cast<std::int64_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(log.Line(static_cast<std::int64_t>(i)), expected[i]) << "line " << i;
}

// Sizes and counts chosen so that entries are kept both as cell numbers
// (2 x 2 with 1, 12 x 12 with 2) and as bit sets (3 x 3 with 3, 4 x 4 with 5),
// and a run follows another of the same size.
TEST(PlacementLog, GivesBackTheLinesOfSeveralEnumerationsAndAfterClear)
{
    TwinLogView view;
    for (const auto &[side, k] : {std::pair{2, 1}, {3, 3}, {3, 3}, {2, 2}, {4, 5}, {12, 2}, {5, 1}})
        Enumerate(view, side, k);
    ExpectSameLines(view.Store, view.Log);
    EXPECT_EQ(view.Store.Room(), view.Store.Capacity() - view.Store.LineCount());

    view.Store.Clear();
    view.Log.clear();
    EXPECT_EQ(view.Store.LineCount(), 0);
    EXPECT_EQ(view.Store.Room(), PlacementLog::DefaultCapacity);
    EXPECT_EQ(view.Store.Line(0), "");
    Enumerate(view, 3, 2);
    Enumerate(view, 2, 1);
    ExpectSameLines(view.Store, view.Log);
}

// Entries that no enumeration gives in this order: numbers that jump back, a
// short entry (treasure in cell 0) after a long one, a change of size.
TEST(PlacementLog, GivesBackArbitraryEntries)
{
    struct Entry {
        std::int64_t Number;
        std::int32_t Side;
        std::vector<std::int32_t> Treasures;
    };
    const std::vector<Entry> entries{
        {7, 3, {1, 4}}, {8, 3, {0, 8}}, {9, 3, {0, 1}}, {3, 3, {0, 5}}, {4, 3, {2, 6}},
        {5, 3, {0, 6}}, {1, 2, {3}}, {2, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8}}, {40, 12, {0, 143}},
        {41, 12, {5, 77, 143}},
    };
    PlacementLog log;
    Lines expected;
    for (const auto &e : entries) {
        const PlacementRef ref{e.Number, e.Side, e.Side, e.Treasures};
        ASSERT_TRUE(log.Append(ref));
        for (auto &line : EntryLines(ref))
            expected.push_back(std::move(line));
    }
    ExpectSameLines(log, expected);
}

// More than a megabyte of 5-byte entries, so entries straddle the store's
// chunks; the lines around every boundary and the last line read back.
TEST(PlacementLog, EntriesAcrossStorageChunks)
{
    PlacementLog log;
    const std::int32_t side = 7;
    const std::int64_t count = 460'000;
    auto treasuresOf = [](std::int64_t n) {
        const auto a = static_cast<std::int32_t>(n % 40);
        return std::vector<std::int32_t>{a + 1, a + 2, a + 5, a + 7, 48};
    };
    for (std::int64_t n = 1; n <= count; ++n) {
        const auto treasures = treasuresOf(n);
        ASSERT_TRUE(log.Append(PlacementRef{n, side, side, treasures}));
    }
    ASSERT_EQ(log.LineCount(), count * 11);
    for (const std::int64_t n : {std::int64_t{1}, std::int64_t{209715}, std::int64_t{209716},
                                 std::int64_t{209717}, std::int64_t{419430}, std::int64_t{419431},
                                 count}) {
        const auto treasures = treasuresOf(n);
        const Lines lines = EntryLines(PlacementRef{n, side, side, treasures});
        for (std::size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(log.Line((n - 1) * 11 + static_cast<std::int64_t>(i)), lines[i])
                << "entry " << n << ", line " << i;
    }
}

TEST(PlacementLog, RefusesWhatDoesNotFitAndTakesWhatDoes)
{
    PlacementLog log(10);
    const std::vector<std::int32_t> cellZero{0};
    const std::vector<std::int32_t> cellOne{1};
    EXPECT_TRUE(log.Append(PlacementRef{1, 2, 2, cellZero}));  // 5 lines
    EXPECT_EQ(log.Room(), 5);
    EXPECT_FALSE(log.Append(PlacementRef{2, 2, 2, cellOne}));  // 6 lines
    EXPECT_EQ(log.LineCount(), 5);
    EXPECT_EQ(log.Room(), 5);
    EXPECT_TRUE(log.Append(PlacementRef{9, 2, 2, cellZero}));
    EXPECT_EQ(log.Room(), 0);
    EXPECT_FALSE(log.Append(PlacementRef{10, 2, 2, cellZero}));
    EXPECT_EQ(log.Line(5), "Вариант: 9");
    EXPECT_EQ(log.Line(10), "");

    log.Clear();
    EXPECT_EQ(log.Capacity(), 10);
    EXPECT_EQ(log.Room(), 10);
    EXPECT_TRUE(log.Append(PlacementRef{2, 2, 2, cellOne}));
    EXPECT_EQ(log.Line(4), "4 = 1+3");
}

} // namespace
} // namespace placecount::test
