// A placement from its number: the number-th k-subset of the cells in
// lexicographic order, computed directly (the combinatorial number system) from a
// table of binomials, so that any entry of the log can be rendered on its own.
#pragma once

#include "binomial.h"

#include <cstdint>
#include <span>

namespace placecount {

// Writes into treasures (its size is k) the cells of placement `number` (1-based)
// of k treasures on `cells` cells, 1 <= k <= cells <= 144, in the order of the
// enumeration; O(cells). False, with treasures untouched, when an argument is
// outside those ranges or number is outside 1..C(cells, k).
bool PlacementAt(std::int32_t cells, std::int64_t number, std::span<std::int32_t> treasures);

}  // namespace placecount
