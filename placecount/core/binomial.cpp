#include "binomial.h"

#include "counter_state.h"

#include <array>
#include <cstddef>
#include <limits>

namespace placecount {

BigInt Binomial(std::int32_t n, std::int32_t k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    BigInt result = 1;
    for (std::int32_t d = 1; d <= k; ++d) {
        result *= n - d + 1;
        result /= d;
    }
    return result;
}

std::int64_t SaturatedInt64(const BigInt &value)
{
    if (value <= 0)
        return 0;
    if (value >= std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    return value.convert_to<std::int64_t>();
}

std::int64_t SaturatedBinomial(std::int32_t n, std::int32_t k)
{
    using Rows = std::array<std::array<std::int64_t, MaxCellCount + 1>, MaxCellCount + 1>;
    static const Rows table = [] {
        Rows rows{};
        for (std::int32_t row = 0; row <= MaxCellCount; ++row)
            for (std::int32_t col = 0; col <= row; ++col)
                rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
                    SaturatedInt64(Binomial(row, col));
        return rows;
    }();
    if (n < 0 || n > MaxCellCount || k < 0 || k > n)
        return 0;
    return table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

}  // namespace placecount
