/*
 * Words the figures of a long run as pieces of CoreText, with marked words kept apart from the
 * numbers set into them. PlacedText and ProgressSteps work straight from done and total, while
 * TimeLeftText first scales the elapsed time to the placements left and hands the seconds to
 * Duration, which DurationText shares with other lead-in words. Nothing is kept between calls: the
 * result follows from the arguments and the separators in NumberFormat.
 */
#include "progress_text.h"

#include "core_text.h"

#include <cmath>
#include <cstdio>

namespace placecount {

namespace {

// The same name stands as a literal in each PLACECOUNT_TEXT and PLACECOUNT_N_TEXT below, so a
// change here has to be made there too.
constexpr const char *Context = "placecount::Progress";

std::string TwoDigits(std::int64_t value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A marked text of the progress.
TextPiece Word(const char *source)
{
    return Marked(Context, source);
}

}  // namespace

std::string GroupDigits(const std::string &digits, const std::string &separator)
{
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever a multiple of three digits is still to come: of the 7
        // digits of 1480212, before index 1 (6 left) and index 4 (3 left). The test on i keeps one
        // from leading a string of 3 or 6 digits.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

CoreText PlacedText(std::int64_t done, const BigInt &total, const NumberFormat &format)
{
    return {{Marked(Context, PLACECOUNT_TEXT("placecount::Progress", "Размещено %1 из %2"),
                    {GroupDigits(std::to_string(done), format.GroupSeparator),
                     GroupDigits(total.str(), format.GroupSeparator)})}};
}

int ProgressSteps(std::int64_t done, const BigInt &total, int steps)
{
    // Tested before done >= total, so that 0 of 0 gives an empty bar, not a full one, and the
    // division below never meets a zero total.
    if (total <= 0 || done <= 0)
        return 0;
    if (done >= total)
        return steps;
    // In long double: the total may be past any integer type, and the bar
    // only needs its first digits.
    const long double share = static_cast<long double>(done) / total.convert_to<long double>();
    return static_cast<int>(share * steps);
}

namespace {

// A duration, as the progress words it: lessThanSecond below half a second,
// else `about` and the figure rounded to its smallest unit.
CoreText Duration(long double seconds, const NumberFormat &format, const TextPiece &about,
                  const TextPiece &lessThanSecond)
{
    constexpr long double Minute = 60.0L;
    constexpr long double Hour = 60.0L * Minute;
    constexpr long double Day = 24.0L * Hour;
    constexpr long double Year = 365.25L * Day;
    // Adding a half and truncating rounds to nearest only for values that are not negative.
    const auto whole = [](long double value) { return static_cast<std::int64_t>(value + 0.5L); };
    // Each unit ends where its rounded value would reach the next unit.
    if (seconds < 0.5L)
        return {{lessThanSecond}};
    const TextPiece secondsUnit = Word(PLACECOUNT_TEXT("placecount::Progress", " с"));
    if (seconds < Minute - 0.5L)
        return {{about, std::to_string(whole(seconds)), secondsUnit}};
    if (seconds < Hour - 0.5L) {
        // Rounded as a whole before it is split, so the seconds part never reads 60: 119.6 becomes
        // 120 and gives 2 min 00 s.
        const std::int64_t s = whole(seconds);
        return {{about, std::to_string(s / 60),
                 Word(PLACECOUNT_TEXT("placecount::Progress", " мин ")), TwoDigits(s % 60),
                 secondsUnit}};
    }
    // Half a minute short of a day, since 86,370 s would round to 1,440 minutes; it goes on to the
    // next branch as 1 day 0 h.
    if (seconds < Day - 30.0L) {
        const std::int64_t m = whole(seconds / Minute);
        return {{about, std::to_string(m / 60),
                 Word(PLACECOUNT_TEXT("placecount::Progress", " ч ")), TwoDigits(m % 60),
                 Word(PLACECOUNT_TEXT("placecount::Progress", " мин"))}};
    }
    if (seconds < Year - 1800.0L) {
        const std::int64_t h = whole(seconds / Hour);
        return {{about, std::to_string(h / 24),
                 Word(PLACECOUNT_TEXT("placecount::Progress", " сут. ")), std::to_string(h % 24),
                 Word(PLACECOUNT_TEXT("placecount::Progress", " ч"))}};
    }
    const long double years = seconds / Year;
    // From here on the rounded figure would have seven digits.
    if (years < 999'999.5L) {
        const std::int64_t y = whole(years);
        return {{about, CountMarked(Context, y, "%1 год", "%1 года",
                                    PLACECOUNT_N_TEXT("placecount::Progress", "%1 лет"),
                                    {GroupDigits(std::to_string(y), format.GroupSeparator)})}};
    }
    // Two digits and the order of magnitude, as the float label writes large
    // numbers.
    const int exponent = static_cast<int>(std::floor(std::log10(years)));
    long double mantissa = years / std::pow(10.0L, exponent);
    int shown = exponent;
    // One decimal would round 9.95 and above to 10.0, so the figure moves up a power: 999,999.5
    // years has exponent 5 and mantissa 9.999995, and comes out as 1.0E6.
    if (mantissa >= 9.95L) {
        mantissa /= 10.0L;
        ++shown;
    }
    char digits[8];
    std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(mantissa));
    std::string text = digits;
    // The mantissa has a single digit before the point, so the decimal mark is at index 1;
    // replacing by position lets the separator have any length.
    text.replace(1, 1, format.DecimalSeparator);
    // At least a million years: the words of a count that large.
    return {{about, CountMarked(Context, 1'000'000, "%1 год", "%1 года",
                                PLACECOUNT_N_TEXT("placecount::Progress", "%1 лет"),
                                {text + "E" + std::to_string(shown)})}};
}

}  // namespace

CoreText TimeLeftText(std::int64_t done, const BigInt &total, std::int64_t elapsedMs,
                      const NumberFormat &format)
{
    if (done <= 0 || total <= done)
        return {};
    // Subtracted as integers before the conversion, so that a small remainder of a huge total is
    // not lost to rounding.
    const long double left = BigInt(total - done).convert_to<long double>();
    // 100 of 400 placements in 2,000 ms leave 300, at 2 s per hundred: 6 s.
    const long double seconds =
        static_cast<long double>(elapsedMs) / 1000.0L * left / static_cast<long double>(done);
    return Duration(seconds, format,
                    Word(PLACECOUNT_TEXT("placecount::Progress", "Осталось около ")),
                    Word(PLACECOUNT_TEXT("placecount::Progress", "Осталось меньше секунды")));
}

CoreText DurationText(long double seconds, const NumberFormat &format)
{
    return Duration(seconds, format, Word(PLACECOUNT_TEXT("placecount::Progress", "около ")),
                    Word(PLACECOUNT_TEXT("placecount::Progress", "меньше секунды")));
}

}  // namespace placecount
