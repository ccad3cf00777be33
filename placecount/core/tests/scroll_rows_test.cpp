// The log view's scroll bar over 64-bit rows: values and rows both ways, below
// and past the bar's int range, up to the largest row count.
#include "scroll_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace placecount::test {
namespace {

constexpr std::int64_t Range = BarRange;
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

struct BarCase {
    std::int64_t LastRow;
    int Value;
    std::int64_t Row;  // the row Value stands for
};

// Up to the bar's range a value is its row; past it values spread, the ends on
// the first and the last row. The expected rows are floor(value * lastRow /
// range), worked out in arbitrary precision.
TEST(ScrollRows, RowOfBarValue)
{
    const BarCase cases[] = {
        {0, 0, 0},
        {0, 5, 0},
        {100, -3, 0},
        {100, 50, 50},
        {100, 150, 100},
        {Range, BarRange, Range},
        {2 * Range + 1, 1, 2},
        {2 * Range + 1, 2, 4},
        {2 * Range + 1, BarRange - 1, 4'294'967'292},
        {2 * Range + 1, BarRange, 2 * Range + 1},
        {86'213'785'357, 1, 40},
        {86'213'785'357, BarRange / 2, 43'106'892'658},
        {86'213'785'357, BarRange, 86'213'785'357},
        {Largest, 1, 4'294'967'298},
        {Largest, BarRange / 2, 4'611'686'016'279'904'254},
        {Largest, BarRange - 1, 9'223'372'032'559'808'508},
        {Largest, BarRange, Largest},
        {Largest, -1, 0},
    };
    for (const BarCase &c : cases)
        EXPECT_EQ(RowOfBarValue(c.Value, c.LastRow), c.Row)
            << "value " << c.Value << " of last row " << c.LastRow;
}

// The value the bar shows for a row: the largest that stands for that row or
// an earlier one.
TEST(ScrollRows, BarValueOfRow)
{
    const BarCase cases[] = {
        {0, 0, 0},
        {100, 0, -7},
        {100, 42, 42},
        {100, 100, 250},
        {2 * Range + 1, 0, 1},
        {2 * Range + 1, 1, 2},
        {2 * Range + 1, 1, 3},
        {2 * Range + 1, 1'073'741'823, Range},
        {2 * Range + 1, BarRange - 1, 2 * Range},
        {2 * Range + 1, BarRange, 2 * Range + 1},
        {2 * Range + 1, BarRange, 2 * Range + 6},
        {86'213'785'357, 0, 39},
        {86'213'785'357, 1'073'741'823, 43'106'892'678},
        {86'213'785'357, BarRange - 1, 86'213'785'356},
        {Largest, 0, 3},
        {Largest, 0, -1},
        {Largest, 1'073'741'823, Largest / 2},
        {Largest, BarRange - 1, Largest - 1},
        {Largest, BarRange, Largest},
    };
    for (const BarCase &c : cases)
        EXPECT_EQ(BarValueOfRow(c.Row, c.LastRow), c.Value)
            << "row " << c.Row << " of last row " << c.LastRow;
}

// Wherever a step of rows brings the view, the bar's value maps back to that
// row or one just before it, and the next value past it: a drag from there
// never jumps.
TEST(ScrollRows, ValuesAndRowsAgreeEverywhere)
{
    for (const std::int64_t lastRow :
         {std::int64_t{1000}, Range, Range + 1, 86'213'785'357, Largest}) {
        const std::int64_t step = lastRow / 997 + 1;
        for (std::int64_t row = 0; row < lastRow - step; row += step) {
            const int value = BarValueOfRow(row, lastRow);
            ASSERT_LE(RowOfBarValue(value, lastRow), row) << lastRow << " " << row;
            ASSERT_GT(RowOfBarValue(value + 1, lastRow), row) << lastRow << " " << row;
        }
    }
}

TEST(ScrollRows, SpreadAndMaximum)
{
    EXPECT_FALSE(BarSpreads(0));
    EXPECT_FALSE(BarSpreads(Range));
    EXPECT_TRUE(BarSpreads(Range + 1));
    EXPECT_EQ(BarMaximum(-5), 0);
    EXPECT_EQ(BarMaximum(0), 0);
    EXPECT_EQ(BarMaximum(100), 100);
    EXPECT_EQ(BarMaximum(Range), BarRange);
    EXPECT_EQ(BarMaximum(Largest), BarRange);
}

}  // namespace
}  // namespace placecount::test
