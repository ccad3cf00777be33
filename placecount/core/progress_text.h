// The texts of a long run's progress: placements done of the total, how far the
// bar is, and the time left, untranslated for the window to show. Numbers are
// written with the separators of the user's locale, which the caller passes in.
#pragma once

#include "binomial.h"
#include "core_text.h"

#include <cstdint>
#include <string>

namespace placecount {

struct NumberFormat {
    std::string GroupSeparator;    // between groups of three digits; empty for none
    std::string DecimalSeparator;  // before the fraction digits
};

// The decimal digits grouped in threes from the right: "1 480 212".
std::string GroupDigits(const std::string &digits, const std::string &separator);

// "Размещено <done> из <total>", both grouped; total may be past 64 bits.
CoreText PlacedText(std::int64_t done, const BigInt &total, const NumberFormat &format);

// How far a bar of `steps` steps is at done of total: done / total of the
// steps, rounded down; 0 for a total of 0 or less, `steps` for done >= total.
int ProgressSteps(std::int64_t done, const BigInt &total, int steps);

// "Осталось ..." for a run that did done of total in elapsedMs, assuming an even
// pace: "меньше секунды", then seconds, minutes and seconds, hours and minutes,
// days and hours, years, and from a million years on the order of magnitude
// ("4,7E25 лет"); each rounded to its smallest unit. Empty until there is
// something to go by (done <= 0) and once nothing is left (done >= total).
CoreText TimeLeftText(std::int64_t done, const BigInt &total, std::int64_t elapsedMs,
                      const NumberFormat &format);

// A duration in the same words without "Осталось": "меньше секунды", "около
// 5 с", "около 2 ч 05 мин", "около 4,7E25 лет".
CoreText DurationText(long double seconds, const NumberFormat &format);

}  // namespace placecount
