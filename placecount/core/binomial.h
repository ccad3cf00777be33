// C(n, k) exactly: the one binomial coefficient of the counter, behind the
// enumerator's total, the log's line counts and the closed-form count.
#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>

namespace placecount {

// An integer without a range limit, for counts past 64 bits.
using BigInt = boost::multiprecision::cpp_int;

// C(n, k), multiplying by n, n - 1, ... and dividing by 1, 2, ... in turn, so
// that every step is itself a binomial coefficient. 0 for k outside 0..n.
BigInt Binomial(std::int32_t n, std::int32_t k);

// value within 0..INT64_MAX; larger values give INT64_MAX, negative ones 0.
std::int64_t SaturatedInt64(const BigInt &value);

// SaturatedInt64(Binomial(n, k)) for n up to the cells of the largest field
// (144), read from a table made once by Pascal's rule, for the enumeration's and
// the log's hot paths; 0 for n outside 0..144 or k outside 0..n. A count past
// the 64-bit range reads as INT64_MAX, which no placement number reaches.
std::int64_t SaturatedBinomial(std::int32_t n, std::int32_t k);

}  // namespace placecount
