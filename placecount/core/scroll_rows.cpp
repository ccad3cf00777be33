#include "scroll_rows.h"

#include <algorithm>

namespace placecount {

namespace {

constexpr std::int64_t Range = BarRange;

}  // namespace

bool BarSpreads(std::int64_t lastRow)
{
    return lastRow > Range;
}

int BarMaximum(std::int64_t lastRow)
{
    return static_cast<int>(std::clamp<std::int64_t>(lastRow, 0, Range));
}

// lastRow * value / Range as (lastRow div Range) * value + (lastRow mod Range)
// * value div Range, whose products stay within 64 bits.
std::int64_t RowOfBarValue(int value, std::int64_t lastRow)
{
    if (lastRow <= 0 || value <= 0)
        return 0;
    if (!BarSpreads(lastRow))
        return std::min<std::int64_t>(value, lastRow);
    return lastRow / Range * value + lastRow % Range * value / Range;
}

int BarValueOfRow(std::int64_t row, std::int64_t lastRow)
{
    if (!BarSpreads(lastRow))
        return static_cast<int>(
            std::clamp<std::int64_t>(row, 0, std::max<std::int64_t>(lastRow, 0)));
    if (row >= lastRow)
        return BarRange;
    if (row <= 0)
        return 0;
    // A guess in long double, then corrected to the exact value by the same
    // arithmetic as RowOfBarValue.
    const long double guess =
        static_cast<long double>(row) * Range / static_cast<long double>(lastRow);
    auto value = static_cast<int>(std::clamp<long double>(guess, 0.0L, Range - 1.0L));
    while (value > 0 && RowOfBarValue(value, lastRow) > row)
        --value;
    while (value < BarRange && RowOfBarValue(value + 1, lastRow) <= row)
        ++value;
    return value;
}

}  // namespace placecount
