// The log of placements: stores each entry compactly (its treasures' cells) and
// renders a line only when asked, so tens of millions of lines fit in memory.
#pragma once

#include "log_entry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    // Line index (0 <= index < LineCount()), exactly as EntryLines gave it, UTF-8;
    // empty outside that range. A binary search over runs of entries, then
    // arithmetic: as quick for the last line as for the first.
    std::string Line(std::int64_t index) const;
    // Empties the log and gives its memory back.
    void Clear();

private:
    // Consecutive entries of one field size and treasure count, numbered
    // consecutively, whose entries with a treasure in cell 0 (one line shorter)
    // all come first. A full enumeration is one run, so Line() is a binary search
    // over a handful of runs and then plain arithmetic.
    struct Run {
        std::int64_t FirstLine;
        std::int64_t LineCount;
        std::int64_t FirstNumber;
        std::int64_t EntryCount;
        std::int64_t ShortEntryCount;  // leading entries with a treasure in cell 0
        std::int64_t FirstByte;        // of the first entry in the byte store
        std::int32_t Width;
        std::int32_t Height;
        std::int32_t K;
        std::int32_t EntryBytes;
        bool Packed;                   // entry is a bit set of cells, not k cell numbers
    };

    bool Extends(const Run &run, const PlacementRef &placement, bool shortEntry) const;
    void StoreEntry(const Run &run, const PlacementRef &placement);
    void LoadTreasures(const Run &run, std::int64_t entry, std::vector<std::int32_t> &out) const;

    std::int64_t capacity_;
    std::int64_t lineCount_ = 0;
    std::int64_t byteCount_ = 0;
    std::vector<Run> runs_;
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
};

} // namespace placecount
