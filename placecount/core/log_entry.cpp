#include "log_entry.h"

#include "core_text.h"

#include <algorithm>
#include <utility>

namespace placecount {

namespace {

// "Вариант: <digits>".
CoreText NumberLineOf(std::string digits)
{
    return {{Marked("placecount::LogEntry", PLACECOUNT_TEXT("placecount::LogEntry", "Вариант: ")),
             std::move(digits)}};
}

std::string RowLine(const PlacementRef &placement, std::int32_t row)
{
    std::string line(static_cast<std::size_t>(placement.FieldWidth), '.');
    const std::int32_t first = row * placement.FieldWidth;
    const std::int32_t last = first + placement.FieldWidth;
    const auto begin =
        std::lower_bound(placement.Treasures.begin(), placement.Treasures.end(), first);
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

std::int32_t DecimalDigits(const BigInt &value)
{
    return static_cast<std::int32_t>(value.str().size());
}

// Most digits that `parts` positive numbers adding up to total can have
// together. Each extra digit of a part costs more than the one before it (1 to
// 10 costs 9, 10 to 100 another 90), the same for every part, so buying the
// cheapest extra digits first is best.
std::int32_t MostDigitsOfParts(std::int32_t parts, std::int32_t total)
{
    std::int32_t digits = parts;
    std::int32_t left = total - parts;
    for (std::int32_t cost = 9; left >= cost; cost *= 10) {
        const std::int32_t raised = std::min(parts, left / cost);
        digits += raised;
        left -= raised * cost;
        if (raised < parts)
            break;
    }
    return digits;
}

}  // namespace

CoreText NumberLine(std::int64_t number)
{
    return NumberLineOf(std::to_string(number));
}

std::int64_t EntryLineCount(std::int32_t fieldHeight, bool firstTreasureInCellZero)
{
    return fieldHeight + (firstTreasureInCellZero ? 3 : 4);
}

CoreText EntryLine(const PlacementRef &placement, std::int64_t lineIndex)
{
    const std::int64_t height = placement.FieldHeight;
    if (lineIndex == 0)
        return NumberLine(placement.Number);
    if (lineIndex >= 1 && lineIndex <= height)
        return {{RowLine(placement, static_cast<std::int32_t>(lineIndex - 1))}};
    if (lineIndex == height + 2 && !FirstInCellZero(placement))
        return {{DecompositionLine(placement)}};
    return {};
}

std::vector<CoreText> EntryLines(const PlacementRef &placement)
{
    const std::int64_t count = EntryLineCount(placement.FieldHeight, FirstInCellZero(placement));
    std::vector<CoreText> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i)
        lines.push_back(EntryLine(placement, i));
    return lines;
}

BigInt EnumerationLineCount(std::int32_t side, std::int32_t k)
{
    const std::int32_t cells = side * side;
    if (side < 1 || k < 1 || k > cells)
        return 0;
    // The entries with a treasure in cell 0, C(cells - 1, k - 1) of them, are
    // the short ones.
    const BigInt all = Binomial(cells, k);
    const BigInt shortOnes = Binomial(cells - 1, k - 1);
    return shortOnes * EntryLineCount(side, true) + (all - shortOnes) * EntryLineCount(side, false);
}

WidestLines WidestEntryLine(std::int32_t side, std::int32_t k)
{
    const std::int32_t cells = side * side;
    // "cells = a+b+...": k + 1 parts joined by k plus signs.
    const std::int32_t decomposition =
        DecimalDigits(cells) + 3 + MostDigitsOfParts(k + 1, cells) + k;
    // The last placement has the most digits in its number line.
    return {std::max(side, decomposition), NumberLineOf(Binomial(cells, k).str())};
}

}  // namespace placecount
