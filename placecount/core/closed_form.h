// C(cells, k) in closed form: exact, and in extended precision multiplying by m
// and dividing by d in turn, the order whose rounding the float label shows.
#pragma once

#include "binomial.h"

#include <cstdint>
#include <string>

namespace placecount {

struct ClosedForm {
    BigInt Exact;        // C(cells, k)
    long double Approx;  // the same count in the 64-bit-significand type
};

// C(cells, k) for 0 <= k <= cells; 0 and 0.0 for other arguments.
ClosedForm ClosedFormCount(std::int32_t cells, std::int32_t k);

// The general format of the float label: 15 significant digits, trailing zeros
// dropped, plain up to 15 integer digits, else "d.dddE<exp>" (no plus sign);
// decimalSeparator is the user's locale's.
std::string FormatGeneral(long double value, char32_t decimalSeparator);

}  // namespace placecount
