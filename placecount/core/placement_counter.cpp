#include "placement_counter.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <limits>

namespace placecount {

namespace {

const std::string VariantPrefix = "Вариант: ";
const std::string AllVariantsPrefix = "Все варианты: ";
const std::string BoxCaption = "Variants";

// Between two KeepGoing calls; a few thousand placements take well under a
// millisecond even on the largest field, so a cancel is seen at once.
constexpr std::int64_t KeepGoingEvery = 4096;

using boost::multiprecision::cpp_int;

cpp_int Binomial(std::int32_t n, std::int32_t k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    cpp_int result = 1;
    for (std::int32_t d = 1; d <= k; ++d) {
        result *= n - d + 1;
        result /= d;
    }
    return result;
}

std::int64_t SaturateToInt64(const cpp_int &value)
{
    if (value <= 0)
        return 0;
    return boost::multiprecision::msb(value) >= 63 ? std::numeric_limits<std::int64_t>::max()
                                                   : value.convert_to<std::int64_t>();
}

std::string RowLine(const PlacementRef &placement, std::int32_t row)
{
    std::string line(static_cast<std::size_t>(placement.FieldWidth), '.');
    const std::int32_t first = row * placement.FieldWidth;
    const std::int32_t last = first + placement.FieldWidth;
    const auto begin = std::lower_bound(placement.Treasures.begin(), placement.Treasures.end(), first);
    for (auto it = begin; it != placement.Treasures.end() && *it < last; ++it)
        line[static_cast<std::size_t>(*it - first)] = 'X';
    return line;
}

std::string DecompositionLine(const PlacementRef &placement)
{
    // The parts run between the sentinels 0 and the cell count, so they always
    // add up to the cell count.
    const std::int32_t cells = placement.FieldWidth * placement.FieldHeight;
    std::string line = std::to_string(cells) + " = ";
    std::int32_t previous = 0;
    for (const std::int32_t cell : placement.Treasures) {
        line += std::to_string(cell - previous);
        line += '+';
        previous = cell;
    }
    line += std::to_string(cells - previous);
    return line;
}

bool FirstInCellZero(const PlacementRef &placement)
{
    return !placement.Treasures.empty() && placement.Treasures.front() == 0;
}

} // namespace

void CounterState::ClearField()
{
    for (auto &column : Field)
        column.fill(CellOutside);
}

std::int64_t EntryLineCount(std::int32_t fieldHeight, bool firstTreasureInCellZero)
{
    return fieldHeight + (firstTreasureInCellZero ? 3 : 4);
}

std::string EntryLine(const PlacementRef &placement, std::int64_t lineIndex)
{
    const std::int64_t height = placement.FieldHeight;
    if (lineIndex == 0)
        return VariantPrefix + std::to_string(placement.Number);
    if (lineIndex >= 1 && lineIndex <= height)
        return RowLine(placement, static_cast<std::int32_t>(lineIndex - 1));
    if (lineIndex == height + 2 && !FirstInCellZero(placement))
        return DecompositionLine(placement);
    return {};
}

std::vector<std::string> EntryLines(const PlacementRef &placement)
{
    const std::int64_t count = EntryLineCount(placement.FieldHeight, FirstInCellZero(placement));
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        lines.push_back(EntryLine(placement, i));
    return lines;
}

namespace {

cpp_int ExactLineCount(std::int32_t side, std::int32_t k)
{
    const std::int32_t cells = side * side;
    if (side < 1 || k < 1 || k > cells)
        return 0;
    // Every entry has side + 4 lines except those with a treasure in cell 0,
    // which have one fewer; there are C(cells - 1, k - 1) of them.
    return Binomial(cells, k) * (side + 4) - Binomial(cells - 1, k - 1);
}

} // namespace

std::int64_t EnumerationLineCount(std::int32_t side, std::int32_t k)
{
    return SaturateToInt64(ExactLineCount(side, k));
}

std::string EnumerationLineCountDigits(std::int32_t side, std::int32_t k)
{
    return ExactLineCount(side, k).str();
}

EnumerationResult EnumeratePlacements(CounterState &state, PlacementView &view,
                                      std::int32_t k, std::int32_t cells)
{
    if (k < 1 || k > cells || k > PositionSlots - 2 || cells > MaxBoardSide * MaxBoardSide
        || state.FieldWidth < 1 || state.FieldWidth * state.FieldHeight < cells)
        return {EnumerationEnd::Failed, 0};

    std::array<std::int32_t, PositionSlots> positions{};
    std::int64_t placementCount = 0;
    const std::int32_t width = state.FieldWidth;
    const std::int32_t height = state.FieldHeight;
    // The answer cannot change during a run: the window takes no command then.
    const bool oneAtATime = view.OneAtATime();
    const std::int64_t total = SaturateToInt64(Binomial(cells, k));
    const PlacementRef placement{0, width, height,
                                 std::span<const std::int32_t>(positions.data() + 1,
                                                               static_cast<std::size_t>(k))};

    // The sentinels around the treasures; the decomposition line runs from one
    // to the other.
    positions[0] = 0;
    positions[static_cast<std::size_t>(k) + 1] = state.CellCount;

    // The mark of cell p is Field[p mod width][p div width]; looked up once
    // here, as the report marks every cell of the field for every placement.
    std::array<std::int32_t *, MaxBoardSide * MaxBoardSide> markOf{};
    for (std::int32_t p = 0; p < cells; ++p)
        markOf[static_cast<std::size_t>(p)] =
            &state.Field[static_cast<std::size_t>(p % width)][static_cast<std::size_t>(p / width)];

    // Marks the placement, asks for a redraw, shows its box when wanted and
    // logs it. Returns how the run goes on.
    auto report = [&]() -> EnumerationEnd {
        for (std::int32_t p = 0; p < cells; ++p)
            *markOf[static_cast<std::size_t>(p)] = CellFree;
        for (std::int32_t slot = 1; slot <= k; ++slot)
            *markOf[static_cast<std::size_t>(positions[static_cast<std::size_t>(slot)])] = CellTreasure;
        view.RepaintField();
        if (oneAtATime) {
            const std::string text = VariantPrefix + std::to_string(placementCount);
            if (view.ShowModalBox(text, BoxCaption, true) == BoxAnswer::Stop)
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
        positions[static_cast<std::size_t>(slot)] = slot - 1;
    placementCount = 1;
    EnumerationEnd end = report();
    std::int32_t i = k;
    while (end == EnumerationEnd::Finished) {
        auto &last = positions[static_cast<std::size_t>(i)];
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
            ++positions[static_cast<std::size_t>(i)];
            refilled = true;
            for (std::int32_t j = i + 1; j <= k; ++j) {
                auto &slot = positions[static_cast<std::size_t>(j)];
                slot = positions[static_cast<std::size_t>(j) - 1] + 1;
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
