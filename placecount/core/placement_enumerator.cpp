#include "placement_enumerator.h"

#include "core_text.h"
#include "placement_number.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>

namespace placecount {

namespace {

constexpr const char *Context = "placecount::Enumerator";

// Between two KeepGoing calls; a few thousand placements take well under a
// millisecond even on the largest field, so a cancel is seen at once.
constexpr std::int64_t KeepGoingEvery = 4096;
constexpr std::int64_t LastNumber = std::numeric_limits<std::int64_t>::max();

bool SquareField(const CounterState &state)
{
    return state.FieldWidth >= 1 && state.FieldWidth <= MaxBoardSide
           && state.FieldHeight == state.FieldWidth
           && state.CellCount == state.FieldWidth * state.FieldHeight;
}

}  // namespace

EnumerationResult EnumeratePlacements(CounterState &state, PlacementView &view, std::int32_t k)
{
    const std::int32_t cells = state.CellCount;
    if (!SquareField(state) || k < 1 || k > cells || k > PositionSlots - 2)
        return {EnumerationEnd::Failed, 0};

    std::array<std::int32_t, PositionSlots> positions{};
    // Slot i of positions, 1 <= i <= k: the i-th treasure.
    const auto slotAt = [&positions](std::int32_t i) -> std::int32_t & {
        return positions[static_cast<std::size_t>(i)];
    };
    const std::span<std::int32_t> treasures(positions.data() + 1, static_cast<std::size_t>(k));
    const std::int32_t width = state.FieldWidth;
    const std::int32_t height = state.FieldHeight;
    // The answer cannot change during a run: the window takes no command then.
    const bool oneAtATime = view.OneAtATime();

    // The mark of cell p is Field[p mod width][p div width]; looked up once
    // here, as a report marks every cell of the field.
    std::array<std::int32_t *, MaxCellCount> marks{};
    const auto markOf = [&marks](std::int32_t p) -> std::int32_t *& {
        return marks[static_cast<std::size_t>(p)];
    };
    for (std::int32_t p = 0; p < cells; ++p)
        markOf(p) = &MarkAt(state.Field, p % width, p / width);
    const auto markField = [&] {
        for (std::int32_t p = 0; p < cells; ++p)
            *markOf(p) = CellFree;
        for (std::int32_t slot = 1; slot <= k; ++slot)
            *markOf(slotAt(slot)) = CellTreasure;
        view.RepaintField();
    };

    // Placements walked but not logged yet. Nobody looks at the log or the grid
    // between two reports, so the walk only counts and the log takes the
    // placements in one go at the next report.
    PlacementRun pending{width, height, k, 1, 0};
    // Logs placements up to `number`. When the log refuses one, the run fails
    // there, with that placement on the field.
    const auto logUpTo = [&](std::int64_t number) -> bool {
        pending.Count = number - pending.FirstNumber + 1;
        if (pending.Count == 0)
            return true;
        const std::int64_t taken = view.AppendPlacements(pending);
        pending.FirstNumber += taken;
        pending.Count = 0;
        if (pending.FirstNumber > number)
            return true;
        if (pending.FirstNumber != number) {
            PlacementAt(cells, pending.FirstNumber, treasures);
            markField();
        }
        view.ShowError(WithArgument(
            ShownText(Context,
                      PLACECOUNT_TEXT("placecount::Enumerator",
                                      "В журнале нет места для варианта %1: перебор прерван.")),
            std::to_string(pending.FirstNumber)));
        return false;
    };

    // The report of placement `number`: Field marks and RepaintField, the box
    // "Вариант: N" when one at a time, the log, and KeepGoing without boxes.
    // Without boxes only every KeepGoingEvery-th placement is reported so; the
    // ones between are logged with it.
    std::int64_t reported = 0;
    const auto report = [&](std::int64_t number) -> EnumerationEnd {
        reported = number;
        markField();
        if (oneAtATime && view.ShowModalBox(NumberLine(number), true) == BoxAnswer::Stop)
            return EnumerationEnd::Stopped;
        if (!logUpTo(number))
            return EnumerationEnd::Failed;
        if (!oneAtATime && !view.KeepGoing(number))
            return EnumerationEnd::Stopped;
        return EnumerationEnd::Finished;
    };

    // The first k cells, then lexicographic order: the last treasure moves
    // fastest; when it runs off the field, the nearest earlier treasure that
    // can still move steps on and the ones after it follow it closely.
    for (std::int32_t slot = 1; slot <= k; ++slot)
        slotAt(slot) = slot - 1;
    const std::int64_t reportEvery = oneAtATime ? 1 : KeepGoingEvery;
    std::int64_t number = 1;
    std::int64_t reportAt = 1;
    std::int32_t &last = slotAt(k);
    for (;;) {
        if (number == reportAt) {
            const EnumerationEnd end = report(number);
            if (end == EnumerationEnd::Failed)
                return {end, pending.FirstNumber};
            if (end != EnumerationEnd::Finished)
                return {end, number};
            reportAt = number > LastNumber - reportEvery ? LastNumber : number + reportEvery;
        }
        // The last treasure steps along to the end of the field or to the next
        // report, whichever comes first.
        const std::int32_t lastEnd = static_cast<std::int32_t>(
            std::min<std::int64_t>(cells - 1, last + (reportAt - number)));
        if (last < lastEnd) {
            number += lastEnd - last;
            last = lastEnd;
            continue;
        }
        std::int32_t i = k - 1;
        while (i >= 1 && slotAt(i) >= cells - 1 - (k - i))
            --i;
        if (i == 0)
            break;
        if (number == LastNumber) {
            // Not reachable in practice (292 years at a billion placements a
            // second), but a number is never wrapped.
            view.ShowError(ShownText(
                Context, PLACECOUNT_TEXT("placecount::Enumerator",
                                         "Номера вариантов вышли за 64 бита: перебор прерван.")));
            return {EnumerationEnd::Failed, number};
        }
        ++slotAt(i);
        for (std::int32_t j = i + 1; j <= k; ++j)
            slotAt(j) = slotAt(j - 1) + 1;
        ++number;
    }
    if (reported != number) {
        markField();
        if (!logUpTo(number))
            return {EnumerationEnd::Failed, pending.FirstNumber};
    }

    if (oneAtATime)
        view.ShowModalBox(
            ShownText(Context, PLACECOUNT_TEXT("placecount::Enumerator", "Все варианты: "))
                + std::to_string(number),
            false);
    return {EnumerationEnd::Finished, number};
}

}  // namespace placecount
