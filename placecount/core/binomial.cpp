/*
 * Computes C(n, k) in two ways: exactly, in integers without a limit, and by lookup in a
 * saturating 64-bit table that the first lookup fills. The two share no state, and both answer 0
 * when k is outside 0..n; the table also answers 0 for n past its last row. SaturatedInt64 clamps
 * an exact value into the range the table uses.
 */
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
        // Multiplying comes first because only the product is sure to divide by d: for C(5, 2), 1
        // * 5 / 1 = 5, then 5 * 4 / 2 = 10.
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
    // Pascal's rule, saturating: a sum with a saturated term is past the
    // range too. Made once, at the first call, in a few microseconds.
    static const Rows table = [] {
        constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
        Rows rows{};
        for (std::size_t row = 0; row <= MaxCellCount; ++row) {
            rows[row][0] = 1;
            for (std::size_t col = 1; col <= row; ++col) {
                const std::int64_t left = rows[row - 1][col - 1];
                const std::int64_t right = rows[row - 1][col];
                // Comparing with Most - right keeps the sum itself from overflowing. On the
                // diagonal right is 0, as rows starts zeroed.
                rows[row][col] = left > Most - right ? Most : left + right;
            }
        }
        return rows;
    }();
    if (n < 0 || n > MaxCellCount || k < 0 || k > n)
        return 0;
    return table[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

}  // namespace placecount
