#include "binomial.h"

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

} // namespace placecount
