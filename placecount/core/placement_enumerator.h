// Every placement of k treasures on a square field, in lexicographic order,
// reported to the grid and the log through PlacementView. Standard C++ only.
#pragma once

#include "counter_state.h"
#include "placement_view.h"

#include <cstdint>

namespace placecount {

// The enumerator keeps the k treasure positions in slots 1..k of an array this
// long, slot 0 and the last slot unused, so k is at most PositionSlots - 2 = 99.
inline constexpr int PositionSlots = 101;

enum class EnumerationEnd { Finished, Stopped, Failed };

struct EnumerationResult {
    EnumerationEnd End;
    std::int64_t PlacementCount;  // placements reported (the last one included)
};

// Walks all C(cells, k) placements of k treasures on the state's field of
// cells = state.CellCount cells in lexicographic order and logs each. One at a
// time, each is reported: Field marks, RepaintField, the box "Вариант: N", then
// its log entry; without boxes the log takes the placements in runs, and Field,
// RepaintField and KeepGoing come every few thousand placements and after the
// last. Finished ends with the box "Все варианты: N" when one at a time; the
// count is then C(cells, k). Needs a square field (state.FieldWidth ==
// state.FieldHeight, 1 to MaxBoardSide) with state.CellCount == FieldWidth *
// FieldHeight, and 1 <= k <= cells, k <= PositionSlots - 2; other arguments
// report nothing and give Failed with no placements. A stop (box answer or
// KeepGoing false) or a refused entry leaves the log and Field as they were at
// that placement, and its number is the count. Placement numbers are 64-bit: a
// run that would pass INT64_MAX fails there with an error rather than wrap.
EnumerationResult EnumeratePlacements(CounterState &state, PlacementView &view, std::int32_t k);

}  // namespace placecount
