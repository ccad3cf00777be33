// A placement from its number: the number-th k-subset of the cells in
// lexicographic order, computed directly (the combinatorial number system) from a
// table of binomials, so that any entry of the log can be rendered on its own.
#pragma once

#include <cstdint>
#include <span>

namespace placecount {

// C(n, k) for 0 <= k <= n <= 144 from a table, saturated at INT64_MAX (a count
// past the 64-bit range reads as INT64_MAX, which no placement number reaches);
// 0 for other arguments.
std::int64_t SaturatedBinomial(std::int32_t n, std::int32_t k);

// Writes into treasures (its size is k) the cells of placement `number` (1-based)
// of k treasures on `cells` cells, 1 <= k <= cells <= 144, in the order of the
// enumeration; O(cells). False, with treasures untouched, when an argument is
// outside those ranges or number is outside 1..C(cells, k).
bool PlacementAt(std::int32_t cells, std::int64_t number, std::span<std::int32_t> treasures);

} // namespace placecount
