#include "entry_width.h"

#include <algorithm>
#include <string>

namespace {

int DecimalDigits(std::int64_t value)
{
    return static_cast<int>(std::to_string(value).size());
}

// Most digits that parts positive numbers adding up to total can have together.
// Each extra digit of a part costs more than the one before it (1 to 10 costs 9,
// 10 to 100 another 90), the same for every part, so buying the cheapest extra
// digits first is best.
int MostDigitsOfParts(int parts, int total)
{
    int digits = parts;
    int left = total - parts;
    for (int cost = 9; left >= cost; cost *= 10) {
        const int raised = std::min(parts, left / cost);
        digits += raised;
        left -= raised * cost;
        if (raised < parts)
            break;
    }
    return digits;
}

} // namespace

int WidestEntryLine(std::int32_t side, std::int32_t k, std::int64_t placements)
{
    const int cells = side * side;
    const int numberLine = static_cast<int>(std::char_traits<char16_t>::length(u"Вариант: ")) +
                           DecimalDigits(placements);
    // "cells = a+b+...": k + 1 parts joined by k plus signs.
    const int decomposition =
        DecimalDigits(cells) + 3 + MostDigitsOfParts(k + 1, cells) + k;
    return std::max({numberLine, static_cast<int>(side), decomposition});
}
