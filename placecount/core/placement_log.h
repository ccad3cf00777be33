// The log of placements: stores each entry compactly (its treasures' cells) and
// renders a line only when asked, so tens of millions of lines fit in memory.
#pragma once

#include "placement_counter.h"

#include <cstdint>
#include <string>

namespace placecount {

class PlacementLog {
public:
    static constexpr std::int64_t DefaultCapacity = 100'000'000;  // lines

    explicit PlacementLog(std::int64_t capacityLines = DefaultCapacity);

    // Appends the placement's entry; false, and nothing appended, when its lines
    // do not fit in the room left.
    bool Append(const PlacementRef &placement);
    std::int64_t LineCount() const;
    std::int64_t Capacity() const;
    std::int64_t Room() const;  // Capacity() - LineCount()
    // Line index (0 <= index < LineCount()), exactly as EntryLines gave it, UTF-8.
    std::string Line(std::int64_t index) const;
    // Empties the log.
    void Clear();
};

} // namespace placecount
