// The figures of the counts chart for one field side: for every treasure count
// the treasure slider offers there (1 to half the cells), the placements
// C(cells, k) and, at a rate, how long a run without boxes would take and its
// band; which row is the current treasure count; and the chart's one vertical
// scale, in decades of placements, with the ticks of its count axis, the ticks
// of its time axis (the same curve read as the time of a run at the rate) and
// where the time bands lie on it. Standard C++ only.
#pragma once

#include "binomial.h"
#include "core_text.h"
#include "progress_text.h"
#include "run_estimate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace placecount {

struct ChartRow {
    std::int32_t K;
    BigInt Count;  // C(side * side, K)
    // How long a run takes and its band; nullopt without a rate yet.
    std::optional<long double> Seconds;
    std::optional<TimeBand> Band;
};

struct ChartFigures {
    std::vector<ChartRow> Rows;   // K = 1, 2, ... side * side / 2
    int Current;                  // the row of the current treasure count; -1 if none
    std::optional<Rate> RunRate;  // the rate of the times, if any
};

// The figures of a side from 2 to 12 (none for another) with the current
// treasure count, at rate when there is one.
ChartFigures ChartFiguresFor(std::int32_t side, std::int32_t currentK, std::optional<Rate> rate);

// The top of the chart's scale: the decade of placements, 10^top, at or above
// the largest count; at least 1, so that the scale never has no height.
int TopDecade(const ChartFigures &figures);

// How far the vertical scale reaches on a plot of plotHeight pixels whose tick
// labels are lineHeight pixels high: from Bottom to Top decades, half a line
// and a little past 10^0 and 10^top, so that a label centred on a tick at
// either end stands whole within the plot; and MinApart, the decades between
// ticks two lines apart. A plot too low for both ends' labels gets the bare
// scale, 0 to top, with room for one tick.
struct ScaleExtent {
    double Bottom;
    double Top;
    double MinApart;
};
ScaleExtent ScaleExtentFor(int top, double plotHeight, double lineHeight);

// A labelled tick of either vertical axis, where it stands on the scale: the
// decimal logarithm of the placements there.
struct AxisTick {
    double Decade;
    CoreText Label;
};

// 10^exponent as people write it: "1", "10", "10²", "10⁴²"; a minus sign for
// a negative exponent, "10⁻³".
std::string PowerOfTen(int exponent);

// The count axis's ticks from 10^0 to 10^top: every step decades, the step the
// least of 1, 2, 3, 6, 9, 12 ... that keeps ticks at least minApart decades
// apart. None for a top below 0.
std::vector<AxisTick> CountTicks(int top, double minApart);

// The time axis's ticks on a scale from 10^0 to 10^top placements at this many
// placements per second: 1 ns, 1 µs, 1 ms, 1 s, 1 min, 1 h, 1 day, 1 year,
// 1000 years, then 10⁶, 10⁹ ... years; each where a run of its length stands,
// those on the scale only, from the shortest up, leaving out a tick closer
// than minApart decades to the last one kept. None without a positive rate.
std::vector<AxisTick> TimeTicks(int top, double placementsPerSecond, double minApart);

// Where a time band lies on the scale from 10^0 to 10^top placements at a
// rate: from the placements a run does in the band's start to those it does
// by its end, cut to the scale.
struct BandSpan {
    TimeBand Band;
    double Bottom;
    double Top;
};

// The bands that show on the scale, from the quickest up, each starting where
// the last ended; none without a positive rate.
std::vector<BandSpan> BandSpans(int top, double placementsPerSecond);

// "18 кладов": the words for a treasure count, beside its mark on the chart.
CoreText TreasuresText(std::int32_t k);

}  // namespace placecount
