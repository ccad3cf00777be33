// The one binomial coefficient, against Pascal's triangle.
#include "binomial.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace placecount::test {
namespace {

TEST(Binomial, EveryCoefficientUpTo144AgainstPascalsTriangle)
{
    // Holds row n of the triangle at the start of each pass, beginning with row 0, the single 1.
    std::vector<BigInt> row{1};
    for (std::int32_t n = 0; n <= 144; ++n) {
        for (std::int32_t k = 0; k <= n; ++k)
            ASSERT_EQ(Binomial(n, k), row[static_cast<std::size_t>(k)])
                << "C(" << n << ", " << k << ")";
        // One entry longer than row and filled with 1, so both edges are in place and the loop
        // adds only the inner entries: {1, 2, 1} gives {1, 3, 3, 1}.
        std::vector<BigInt> next(row.size() + 1, 1);
        for (std::size_t k = 1; k < row.size(); ++k)
            next[k] = row[k - 1] + row[k];
        row = std::move(next);
    }
}

TEST(Binomial, ZeroOutsideTheTriangle)
{
    EXPECT_EQ(Binomial(4, 5), 0);
    EXPECT_EQ(Binomial(4, -1), 0);
    EXPECT_EQ(Binomial(-1, 0), 0);
}

TEST(SaturatedInt64, KeepsTheRangeAndClampsBeyondIt)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(SaturatedInt64(BigInt(largest)), largest);
    EXPECT_EQ(SaturatedInt64(BigInt(largest) - 1), largest - 1);
    EXPECT_EQ(SaturatedInt64(BigInt(largest) + 1), largest);
    // About 1.48E42, far past 64 bits; C(25, 12) below fits and comes back unchanged.
    EXPECT_EQ(SaturatedInt64(Binomial(144, 72)), largest);
    EXPECT_EQ(SaturatedInt64(Binomial(25, 12)), 5200300);
    EXPECT_EQ(SaturatedInt64(BigInt(0)), 0);
    // A negative value gives 0, although 64 bits could hold it.
    EXPECT_EQ(SaturatedInt64(BigInt(-5)), 0);
}

}  // namespace
}  // namespace placecount::test
