// The log view's vertical scroll bar over 64-bit rows. The bar's values are
// ints and stand for the first row in sight, 0 to lastRow (the first row of the
// last page). Up to BarRange rows each value is its row; past that the values
// are spread evenly over the rows, 0 on the first and BarRange on lastRow.
#pragma once

#include <cstdint>
#include <limits>

namespace placecount {

inline constexpr int BarRange = std::numeric_limits<int>::max();

// Whether the values stand for more than one row each: lastRow > BarRange.
bool BarSpreads(std::int64_t lastRow);

// The bar's largest value for rows 0 to lastRow: lastRow, or BarRange when
// spread; 0 for lastRow < 0.
int BarMaximum(std::int64_t lastRow);

// The row value stands for, within 0..lastRow: floor(value * lastRow /
// BarRange) when spread, computed without leaving 64 bits; a value out of the
// bar's range counts as its nearer end.
std::int64_t RowOfBarValue(int value, std::int64_t lastRow);

// The largest value that stands for row or an earlier one, so that the bar
// shows row where a step of rows brought it; row is taken within 0..lastRow.
int BarValueOfRow(std::int64_t row, std::int64_t lastRow);

}  // namespace placecount
