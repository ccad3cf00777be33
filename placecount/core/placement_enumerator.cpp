#include "placement_enumerator.h"

#include "binomial.h"

#include <array>
#include <span>
#include <string>

namespace placecount {

namespace {

const std::string AllVariantsPrefix = "Все варианты: ";
const std::string BoxCaption = "Variants";

// Between two KeepGoing calls; a few thousand placements take well under a
// millisecond even on the largest field, so a cancel is seen at once.
constexpr std::int64_t KeepGoingEvery = 4096;

bool SquareFieldOf(const CounterState &state, std::int32_t cells)
{
    return state.FieldWidth >= 1 && state.FieldWidth <= MaxBoardSide
           && state.FieldHeight == state.FieldWidth
           && state.CellCount == state.FieldWidth * state.FieldHeight && cells == state.CellCount;
}

} // namespace

EnumerationResult EnumeratePlacements(CounterState &state, PlacementView &view,
                                      std::int32_t k, std::int32_t cells)
{
    if (!SquareFieldOf(state, cells) || k < 1 || k > cells || k > PositionSlots - 2)
        return {EnumerationEnd::Failed, 0};

    std::array<std::int32_t, PositionSlots> positions{};
    // Slot i of Positions, 0 <= i <= k + 1.
    const auto slotAt = [&positions](std::int32_t i) -> std::int32_t & {
        return positions[static_cast<std::size_t>(i)];
    };
    std::int64_t placementCount = 0;
    const std::int32_t width = state.FieldWidth;
    const std::int32_t height = state.FieldHeight;
    // The answer cannot change during a run: the window takes no command then.
    const bool oneAtATime = view.OneAtATime();
    const std::int64_t total = SaturatedInt64(Binomial(cells, k));
    const PlacementRef placement{0, width, height,
                                 std::span<const std::int32_t>(positions.data() + 1,
                                                               static_cast<std::size_t>(k))};

    // The sentinels around the treasures; the decomposition line runs from one
    // to the other.
    slotAt(0) = 0;
    slotAt(k + 1) = state.CellCount;

    // The mark of cell p is Field[p mod width][p div width]; looked up once
    // here, as the report marks every cell of the field for every placement.
    std::array<std::int32_t *, MaxBoardSide * MaxBoardSide> marks{};
    const auto markOf = [&marks](std::int32_t p) -> std::int32_t *& {
        return marks[static_cast<std::size_t>(p)];
    };
    for (std::int32_t p = 0; p < cells; ++p)
        markOf(p) = &MarkAt(state.Field, p % width, p / width);

    // Marks the placement, asks for a redraw, shows its box when wanted and
    // logs it. Returns how the run goes on.
    auto report = [&]() -> EnumerationEnd {
        for (std::int32_t p = 0; p < cells; ++p)
            *markOf(p) = CellFree;
        for (std::int32_t slot = 1; slot <= k; ++slot)
            *markOf(slotAt(slot)) = CellTreasure;
        view.RepaintField();
        if (oneAtATime) {
            if (view.ShowModalBox(NumberLine(placementCount), BoxCaption, true) == BoxAnswer::Stop)
                return EnumerationEnd::Stopped;
        }
        PlacementRef entry = placement;
        entry.Number = placementCount;
        if (!view.AppendPlacement(entry)) {
            view.ShowError("В журнале нет места для варианта " + std::to_string(placementCount)
                           + ": перебор прерван.");
            return EnumerationEnd::Failed;
        }
        if (!oneAtATime && placementCount % KeepGoingEvery == 0
            && !view.KeepGoing(placementCount, total))
            return EnumerationEnd::Stopped;
        return EnumerationEnd::Finished;
    };

    // The first k cells, then lexicographic order: the last treasure moves
    // fastest; when it runs off the field, the nearest earlier treasure that
    // can still move steps on and the ones after it follow it closely.
    for (std::int32_t slot = 1; slot <= k; ++slot)
        slotAt(slot) = slot - 1;
    placementCount = 1;
    EnumerationEnd end = report();
    std::int32_t i = k;
    while (end == EnumerationEnd::Finished) {
        std::int32_t &last = slotAt(i);
        ++last;
        while (last <= cells - 1) {
            ++placementCount;
            end = report();
            if (end != EnumerationEnd::Finished)
                return {end, placementCount};
            ++last;
        }
        bool refilled = false;
        while (!refilled) {
            --i;
            if (i == 0)
                break;
            ++slotAt(i);
            refilled = true;
            for (std::int32_t j = i + 1; j <= k; ++j) {
                std::int32_t &slot = slotAt(j);
                slot = slotAt(j - 1) + 1;
                if (slot > cells - 1) {
                    refilled = false;
                    break;
                }
            }
        }
        if (!refilled)
            break;
        i = k;
        ++placementCount;
        end = report();
    }
    if (end != EnumerationEnd::Finished)
        return {end, placementCount};

    if (oneAtATime)
        view.ShowModalBox(AllVariantsPrefix + std::to_string(placementCount), BoxCaption, false);
    return {EnumerationEnd::Finished, placementCount};
}

} // namespace placecount
