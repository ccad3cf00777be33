// The log of placements: one small record per run of consecutive placements and
// nothing per placement. Any line is rendered when asked, from its placement's
// number, so memory does not grow with the placements logged.
#pragma once

#include "log_entry.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace placecount {

class PlacementLog {
public:
    // Line numbers and counts are 64-bit; the log holds at most this many lines
    // and refuses entries past it rather than let a count wrap.
    static constexpr std::int64_t MostLines = std::numeric_limits<std::int64_t>::max();

    // lineLimit (at least 0) bounds the lines held, for a log that fills sooner.
    explicit PlacementLog(std::int64_t lineLimit = MostLines);

    // Appends the entries of run's placements in order, as many as fit below the
    // line limit, and gives how many. Takes none of a run that is not a run of one
    // enumeration: a field of no cells or more than 144, K outside 1..cells, a
    // first number below 1 or a last number past C(cells, K). A run that goes on
    // from the last one (same field and K, next number) extends its record.
    std::int64_t Append(const PlacementRun &run);
    std::int64_t LineCount() const { return lineCount_; }
    // Records kept: one per run of consecutive placements.
    std::size_t RunCount() const { return runs_.size(); }
    // Line index (0 <= index < LineCount()), exactly as EntryLines gives it;
    // empty outside that range. A binary search over the runs, then
    // arithmetic and one placement computed from its number: as quick for the
    // last line as for the first.
    CoreText Line(std::int64_t index) const;
    // Empties the log at once and gives its memory back.
    void Clear();

private:
    struct Run {
        std::int64_t FirstLine;
        std::int64_t LineCount;
        std::int64_t FirstNumber;
        std::int64_t Count;
        std::int64_t ShortCount;  // leading entries with a treasure in cell 0
        std::int32_t Width;
        std::int32_t Height;
        std::int32_t K;
    };

    std::int64_t lineLimit_;
    std::int64_t lineCount_ = 0;
    std::vector<Run> runs_;
};

}  // namespace placecount
