// The figures of the counts chart for one field side: for every treasure count
// the treasure slider offers there (1 to half the cells), the placements
// C(cells, k) and, at a rate, how long a run without boxes would take and its
// band; and which row is the current treasure count. Standard C++ only.
#pragma once

#include "binomial.h"
#include "run_estimate.h"

#include <cstdint>
#include <optional>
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
    std::vector<ChartRow> Rows;  // K = 1, 2, ... side * side / 2
    int Current;                 // the row of the current treasure count; -1 if none
};

// The figures of a side from 2 to 12 (none for another) with the current
// treasure count, at rate when there is one.
ChartFigures ChartFiguresFor(std::int32_t side, std::int32_t currentK, std::optional<Rate> rate);

}  // namespace placecount
