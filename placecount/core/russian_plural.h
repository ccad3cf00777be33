// The Russian plural rule: which of three word forms follows a count.
#pragma once

#include <cstdint>

namespace placecount {

// `one` after 1, 21, 101 ... ("год"), `few` after 2-4, 22-24 ... ("года"),
// `many` after 0, 5-20, 25-30, 111-114 ... ("лет"). A negative n takes `many`.
template <typename Text>
Text RussianPlural(std::int64_t n, Text one, Text few, Text many)
{
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

}  // namespace placecount
