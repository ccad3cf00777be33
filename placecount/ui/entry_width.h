// How wide the log of an enumeration can get, so the log view's horizontal scroll
// range covers it without reading back any line.
#pragma once

#include <cstdint>

// Characters in the widest line of any entry of a full enumeration of k
// treasures on a side x side field with this many placements (1 <= k < cells).
int WidestEntryLine(std::int32_t side, std::int32_t k, std::int64_t placements);
