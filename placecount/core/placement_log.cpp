/*
 * Stores logged placements as runs of consecutive numbers instead of text, so memory grows with
 * the number of runs, not of lines. Appending takes as many whole entries as the line limit allows
 * and lengthens the last run when the new one continues it. Reading a line goes the other way:
 * line index to run, to placement number, to treasures, to the one line asked for.
 */
#include "placement_log.h"

#include "counter_state.h"
#include "placement_number.h"

#include <algorithm>
#include <array>
#include <span>

namespace placecount {

// A negative limit counts as 0, so the room left is never negative.
PlacementLog::PlacementLog(std::int64_t lineLimit)
    : lineLimit_(std::max<std::int64_t>(lineLimit, 0))
{}

void PlacementLog::Clear()
{
    runs_.clear();
    runs_.shrink_to_fit();
    lineCount_ = 0;
}

std::int64_t PlacementLog::Append(const PlacementRun &run)
{
    if (run.FieldWidth < 1 || run.FieldHeight < 1 || run.FieldWidth > MaxCellCount
        || run.FieldHeight > MaxCellCount)
        return 0;
    const std::int32_t cells = run.FieldWidth * run.FieldHeight;
    const std::int64_t all = SaturatedBinomial(cells, run.K);
    // Comparing Count - 1 with all - FirstNumber avoids the sum FirstNumber + Count, which could
    // overflow.
    if (run.K < 1 || all == 0 || run.FirstNumber < 1 || run.Count < 1 || run.FirstNumber > all
        || run.Count - 1 > all - run.FirstNumber)
        return 0;

    // The first C(cells - 1, K - 1) placements have a treasure in cell 0 and
    // entries one line shorter; they are all numbered before the others.
    const std::int64_t shortEnd = SaturatedBinomial(cells - 1, run.K - 1);
    const std::int64_t shortLines = EntryLineCount(run.FieldHeight, true);
    const std::int64_t longLines = EntryLineCount(run.FieldHeight, false);
    const std::int64_t shortWanted =
        run.FirstNumber <= shortEnd ? std::min(run.Count, shortEnd - run.FirstNumber + 1) : 0;
    std::int64_t room = lineLimit_ - lineCount_;
    const std::int64_t shortTaken = std::min(shortWanted, room / shortLines);
    room -= shortTaken * shortLines;
    // Longer entries are taken only once every shorter one has fitted, so the numbers stay without
    // gaps. With 5-line and 6-line entries, 1 short and 3 long wanted and room for 12, it takes 1
    // + 1 and uses 11 lines.
    const std::int64_t longTaken =
        shortTaken < shortWanted ? 0 : std::min(run.Count - shortWanted, room / longLines);
    const std::int64_t taken = shortTaken + longTaken;
    if (taken == 0)
        return 0;
    const std::int64_t lines = shortTaken * shortLines + longTaken * longLines;

    const bool extends = !runs_.empty() && runs_.back().Width == run.FieldWidth
                         && runs_.back().Height == run.FieldHeight && runs_.back().K == run.K
                         && runs_.back().FirstNumber + runs_.back().Count == run.FirstNumber;
    // A new run starts at the current lineCount_, so this must come before lineCount_ grows.
    if (!extends)
        runs_.push_back(
            Run{lineCount_, 0, run.FirstNumber, 0, 0, run.FieldWidth, run.FieldHeight, run.K});
    Run &last = runs_.back();
    last.LineCount += lines;
    last.Count += taken;
    last.ShortCount += shortTaken;
    lineCount_ += lines;
    return taken;
}

CoreText PlacementLog::Line(std::int64_t index) const
{
    if (index < 0 || index >= lineCount_)
        return {};
    const auto after =
        std::upper_bound(runs_.begin(), runs_.end(), index,
                         [](std::int64_t i, const Run &r) { return i < r.FirstLine; });
    const Run &run = *(after - 1);
    const std::int64_t inRun = index - run.FirstLine;
    const std::int64_t shortLines = EntryLineCount(run.Height, true);
    const std::int64_t longLines = EntryLineCount(run.Height, false);
    const std::int64_t shortSpan = run.ShortCount * shortLines;
    std::int64_t entry = 0;
    std::int64_t inEntry = 0;
    if (inRun < shortSpan) {
        entry = inRun / shortLines;
        inEntry = inRun % shortLines;
    } else {
        entry = run.ShortCount + (inRun - shortSpan) / longLines;
        inEntry = (inRun - shortSpan) % longLines;
    }
    std::array<std::int32_t, MaxCellCount> cells{};
    const std::span<std::int32_t> treasures(cells.data(), static_cast<std::size_t>(run.K));
    const std::int64_t number = run.FirstNumber + entry;
    PlacementAt(run.Width * run.Height, number, treasures);
    return EntryLine(PlacementRef{number, run.Width, run.Height, treasures}, inEntry);
}

}  // namespace placecount
