/*
 * Holds the side and the treasure count within their ranges and answers questions about a run by
 * handing both to the counting functions. The upper limit on treasures depends on the side, so a
 * caller that sets both must set the side first.
 */
#include "counter.h"

#include "log_entry.h"

#include <algorithm>

namespace placecount {

std::int32_t Counter::MostTreasuresOn(std::int32_t side)
{
    return side * side / 2;
}

void Counter::SetSide(std::int32_t side)
{
    state_.FieldWidth = std::clamp(side, SmallestSide, LargestSide);
    // Must follow the line above, because MostTreasures reads the new side: going from side 6 with
    // 18 treasures to side 5 leaves 12.
    state_.TreasureCount = std::min(state_.TreasureCount, MostTreasures());
}

void Counter::SetTreasureCount(std::int32_t count)
{
    state_.TreasureCount = std::clamp(count, FewestTreasures, MostTreasures());
}

bool Counter::MoreTreasures()
{
    if (state_.TreasureCount >= MostTreasures())
        return false;
    ++state_.TreasureCount;
    return true;
}

bool Counter::FewerTreasures()
{
    if (state_.TreasureCount <= FewestTreasures)
        return false;
    --state_.TreasureCount;
    return true;
}

BigInt Counter::PlacementTotal() const
{
    return Binomial(state_.CellCount(), state_.TreasureCount);
}

BigInt Counter::RunLineCount() const
{
    return EnumerationLineCount(Side(), state_.TreasureCount);
}

WidestLines Counter::WidestRunLine() const
{
    return WidestEntryLine(Side(), state_.TreasureCount);
}

ClosedForm Counter::CountInClosedForm() const
{
    return ClosedFormCount(state_.CellCount(), state_.TreasureCount);
}

void Counter::MarkPlacement(std::span<const std::int32_t> treasures)
{
    const std::int32_t width = state_.FieldWidth;
    // Freeing comes first, or it would wipe out the treasures. Cells are numbered along the width:
    // at width 5, cell 7 gives 7 % 5 = 2 and 7 / 5 = 1.
    for (std::int32_t p = 0; p < state_.CellCount(); ++p)
        MarkAt(state_.Field, p % width, p / width) = CellFree;
    for (const std::int32_t p : treasures)
        MarkAt(state_.Field, p % width, p / width) = CellTreasure;
}

}  // namespace placecount
