/*
 * Puts counts, run times and time bands on one vertical scale, measured in decades of placements.
 * ChartFiguresFor makes the rows, TopDecade turns their largest count into the top of the scale,
 * and the extent, tick and band functions all take that top. The MinApart of ScaleExtentFor is in
 * the unit that the minApart of both tick functions expects. A time gets its place through the
 * rate, so a faster rate moves time ticks and bands up while the count ticks stay. Nothing is kept
 * between calls.
 */
#include "chart_figures.h"

#include "counter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace placecount {

namespace {

constexpr const char *Context = "placecount::ChartFigures";

// The decade of the scale where a run of this many seconds stands.
double DecadeOf(long double seconds, double placementsPerSecond)
{
    // One second at 10^8 placements per second stands at decade 8, one millisecond at decade 5.
    // The callers turn away a rate that is not positive, which has no usable logarithm.
    return static_cast<double>(std::log10(seconds * static_cast<long double>(placementsPerSecond)));
}

}  // namespace

ChartFigures ChartFiguresFor(std::int32_t side, std::int32_t currentK, std::optional<Rate> rate)
{
    ChartFigures figures{{}, -1, rate};
    if (side < Counter::SmallestSide || side > Counter::LargestSide)
        return figures;
    const std::int32_t cells = side * side;
    for (std::int32_t k = Counter::FewestTreasures; k <= Counter::MostTreasuresOn(side); ++k) {
        ChartRow row{k, Binomial(cells, k), std::nullopt, std::nullopt};
        if (rate) {
            row.Seconds = RunSeconds(row.Count, *rate);
            row.Band = BandOf(*row.Seconds);
        }
        // The row is not in the list yet, so the list's size is the index it is about to get. A
        // currentK that no row has leaves Current at -1.
        if (k == currentK)
            figures.Current = static_cast<int>(figures.Rows.size());
        figures.Rows.push_back(std::move(row));
    }
    return figures;
}

int TopDecade(const ChartFigures &figures)
{
    // Starting from 1 covers figures without rows: the loop below then does not run, and the last
    // line still gives 1.
    BigInt largest = 1;
    for (const ChartRow &row : figures.Rows)
        largest = std::max(largest, row.Count);
    // By whole digits, not a logarithm: 10^n itself is at the top of decade n.
    BigInt power = 1;
    int top = 0;
    // On a 4 x 4 field the largest count is C(16, 8) = 12870, so power stops at 100000 and top is
    // 5; a count of exactly 1000 would give 3.
    while (power < largest) {
        power *= 10;
        ++top;
    }
    return std::max(top, 1);
}

ScaleExtent ScaleExtentFor(int top, double plotHeight, double lineHeight)
{
    const double scale = std::max(top, 1);
    const double endRoom = lineHeight / 2 + 3;
    // The decades share what the ends' room leaves, so that the room is
    // measured at the scale the plot is drawn at.
    const double perDecade = (plotHeight - 2 * endRoom) / scale;
    // Written as a negation so that NaN ends up here too. A MinApart of scale + 1 is longer than
    // the whole scale, which leaves space for a single tick.
    if (!(perDecade > 0))
        return {0, scale, scale + 1};
    return {-endRoom / perDecade, scale + endRoom / perDecade, 2 * lineHeight / perDecade};
}

std::string PowerOfTen(int exponent)
{
    if (exponent == 0)
        return "1";
    if (exponent == 1)
        return "10";
    static const char *const Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    if (exponent < 0)
        text += "⁻";
    for (const char digit : std::to_string(std::abs(exponent)))
        text += Superscripts[digit - '0'];
    return text;
}

std::vector<AxisTick> CountTicks(int top, double minApart)
{
    int step = 1;
    // When none of the three is enough, step stays at 3 and the loop below goes on from there: a
    // minApart of 2.5 stops here at 3, one of 7 goes on through 6 to 9.
    for (const int candidate : {1, 2, 3}) {
        step = candidate;
        if (step >= minApart)
            break;
    }
    // Past three decades, steps of whole thousands.
    while (step < minApart)
        step = step < 6 ? 6 : step + 3;
    std::vector<AxisTick> ticks;
    for (int exponent = 0; exponent <= top; exponent += step)
        ticks.push_back({static_cast<double>(exponent), {{PowerOfTen(exponent)}}});
    return ticks;
}

std::vector<AxisTick> TimeTicks(int top, double placementsPerSecond, double minApart)
{
    if (!(placementsPerSecond > 0))
        return {};
    constexpr long double Minute = 60.0L;
    constexpr long double Hour = 60.0L * Minute;
    constexpr long double Day = 24.0L * Hour;
    struct Named {
        long double Seconds;
        const char *Label;
    };
    const Named named[] = {
        {1e-9L, PLACECOUNT_TEXT("placecount::ChartFigures", "1 нс")},
        {1e-6L, PLACECOUNT_TEXT("placecount::ChartFigures", "1 мкс")},
        {1e-3L, PLACECOUNT_TEXT("placecount::ChartFigures", "1 мс")},
        {1.0L, PLACECOUNT_TEXT("placecount::ChartFigures", "1 с")},
        {Minute, PLACECOUNT_TEXT("placecount::ChartFigures", "1 мин")},
        {Hour, PLACECOUNT_TEXT("placecount::ChartFigures", "1 ч")},
        {Day, PLACECOUNT_TEXT("placecount::ChartFigures", "1 сутки")},
        {SecondsPerYear, PLACECOUNT_TEXT("placecount::ChartFigures", "1 год")},
        {1000.0L * SecondsPerYear, PLACECOUNT_TEXT("placecount::ChartFigures", "1000 лет")},
    };
    std::vector<AxisTick> candidates;
    for (const Named &each : named)
        candidates.push_back(
            {DecadeOf(each.Seconds, placementsPerSecond), {{Marked(Context, each.Label)}}});
    // Beyond a thousand years, by thousands of years; "лет" after any power of
    // ten from 10² on.
    for (int exponent = 6; candidates.back().Decade < top; exponent += 3)
        candidates.push_back(
            {DecadeOf(std::pow(10.0L, exponent) * SecondsPerYear, placementsPerSecond),
             {{Marked(Context, PLACECOUNT_TEXT("placecount::ChartFigures", "%1 лет"),
                      {PowerOfTen(exponent)})}}});
    std::vector<AxisTick> ticks;
    for (AxisTick &tick : candidates) {
        // A hair's tolerance: a tick computed to sit on the scale's end stays.
        if (tick.Decade < -1e-9 || tick.Decade > top + 1e-9)
            continue;
        // The distance is taken from the last tick kept, not the last candidate. With minApart 2
        // and 1 s kept, 1 min is 1.78 decades away and goes, while 1 h, at 3.56, stays.
        if (!ticks.empty() && tick.Decade - ticks.back().Decade < minApart)
            continue;
        ticks.push_back(std::move(tick));
    }
    return ticks;
}

std::vector<BandSpan> BandSpans(int top, double placementsPerSecond)
{
    if (!(placementsPerSecond > 0))
        return {};
    std::vector<BandSpan> spans;
    double bottom = 0;
    // Walks the enum by value up to BeyondLifetime, so a band added after that one would not be
    // drawn.
    for (int index = 0; index <= static_cast<int>(TimeBand::BeyondLifetime); ++index) {
        const auto band = static_cast<TimeBand>(index);
        const long double end = BandEnd(band);
        const double bandTop =
            std::isinf(end) ? top : std::min<double>(top, DecadeOf(end, placementsPerSecond));
        if (bandTop > bottom)
            spans.push_back({band, bottom, bandTop});
        // The maximum holds bottom at 0 while bands end below 10^0, so the first span starts at
        // the foot of the scale. Once bottom reaches top, no later band gets a span, as bandTop
        // never exceeds top.
        bottom = std::max(bottom, bandTop);
    }
    return spans;
}

CoreText TreasuresText(std::int32_t k)
{
    // k is passed twice: as a number it picks the word form, as text it fills %1. So 21 takes the
    // first form, 3 the second and 18 the third.
    return {{CountMarked(Context, k, "%1 клад", "%1 клада",
                         PLACECOUNT_N_TEXT("placecount::ChartFigures", "%1 кладов"),
                         {std::to_string(k)})}};
}

}  // namespace placecount
