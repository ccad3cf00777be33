#include "placement_number.h"

#include "counter_state.h"

#include <cstddef>

namespace placecount {

bool PlacementAt(std::int32_t cells, std::int64_t number, std::span<std::int32_t> treasures)
{
    const auto k = static_cast<std::int32_t>(treasures.size());
    if (k < 1 || cells < k || cells > MaxCellCount || number < 1
        || number > SaturatedBinomial(cells, k))
        return false;
    // A saturated count stands for one past every rank there is, so comparing
    // the rank with it gives the same answer as with the exact count.
    std::int64_t rank = number - 1;
    std::int32_t cell = 0;
    for (std::int32_t i = 0; i < k; ++i, ++cell) {
        // The placements whose treasure i is in `cell` come before those where
        // it is further on; skip them while the rank lies beyond them.
        for (;;) {
            const std::int64_t withHere = SaturatedBinomial(cells - cell - 1, k - i - 1);
            if (rank < withHere)
                break;
            rank -= withHere;
            ++cell;
        }
        treasures[static_cast<std::size_t>(i)] = cell;
    }
    return true;
}

}  // namespace placecount
