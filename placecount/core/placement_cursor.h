// A cursor over the placements of k treasures on a field of cells, in the
// enumeration's lexicographic order: it starts at any placement number, steps to
// the next placement one at a time, and says where it stands. It also keeps a
// checksum over the cells of every placement it has stood on, so that a run can
// show it visited each one. Standard C++ only.
#pragma once

#include "counter_state.h"

#include <array>
#include <cstdint>
#include <span>

namespace placecount {

class PlacementCursor {
public:
    // Placement `number` (1-based) of k treasures on `cells` cells, 1 <= k <=
    // cells <= MaxCellCount and 1 <= number <= C(cells, k). Outside those
    // ranges the cursor is not Valid(), stands on no placement and never steps.
    PlacementCursor(std::int32_t cells, std::int32_t k, std::int64_t number);

    bool Valid() const { return number_ > 0; }
    // The placement's number, 1-based; 0 when not Valid().
    std::int64_t Number() const { return number_; }
    // The treasures' cells, strictly increasing.
    std::span<const std::int32_t> Treasures() const
    {
        return {slots_.data(), static_cast<std::size_t>(k_)};
    }
    // The sum over every placement stood on, from the start to here, of its
    // treasures' cells counted from 1 (so that no placement adds nothing);
    // wraps modulo 2^64.
    std::uint64_t Checksum() const { return checksum_; }
    // What Checksum adds for one placement.
    static std::uint64_t PlacementSum(std::span<const std::int32_t> treasures);

    // Steps to the next placement; false, standing still, at the last one.
    bool Next() { return Advance(1) == 1; }
    // Steps to the next placement `steps` times, one placement at a time, and
    // gives how many steps it took: fewer only where it reached the last
    // placement.
    std::int64_t Advance(std::int64_t steps);

private:
    std::array<std::int32_t, MaxCellCount> slots_{};
    std::int32_t cells_ = 0;
    std::int32_t k_ = 0;
    std::int64_t number_ = 0;
    // PlacementSum of the placement stood on.
    std::int32_t sum_ = 0;
    std::uint64_t checksum_ = 0;
};

}  // namespace placecount
