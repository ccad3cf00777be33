// The yardstick of the benchmarks: the plain lexicographic walk over every
// placement of k treasures on `cells` cells that only counts them, one
// placement at a time, with no report and no log; and the same walk summing
// every placement's cells, to check a run's checksum against.
#pragma once

#include "counter_state.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace placecount::bench {

inline std::int64_t BareLoopCount(std::int32_t cells, std::int32_t k)
{
    std::array<std::int32_t, MaxCellCount + 1> slots{};
    const auto slot = [&slots](std::int32_t i) -> std::int32_t & {
        return slots[static_cast<std::size_t>(i)];
    };
    for (std::int32_t i = 0; i < k; ++i)
        slot(i) = i;
    std::int64_t count = 0;
    for (;;) {
        ++count;
        if (slot(k - 1) < cells - 1) {
            ++slot(k - 1);
            continue;
        }
        std::int32_t i = k - 2;
        while (i >= 0 && slot(i) == cells - k + i)
            --i;
        if (i < 0)
            return count;
        ++slot(i);
        for (std::int32_t j = i + 1; j < k; ++j)
            slot(j) = slot(j - 1) + 1;
    }
}

// The sum over every placement of PlacementCursor::PlacementSum (a bit per
// treasure, the last cell lowest, wrapping every 64 cells), modulo 2^64, as
// PlacementCursor::Checksum gives it for a whole run: the walk of
// BareLoopCount, taking off what each carry moves and adding where it lands.
inline std::uint64_t PlainChecksum(std::int32_t cells, std::int32_t k)
{
    std::array<std::int32_t, MaxCellCount + 1> slots{};
    const auto slot = [&slots](std::int32_t i) -> std::int32_t & {
        return slots[static_cast<std::size_t>(i)];
    };
    const auto weight = [cells](std::int32_t cell) {
        return std::uint64_t{1} << ((cells - 1 - cell) % 64);
    };
    std::uint64_t sum = 0;
    for (std::int32_t i = 0; i < k; ++i) {
        slot(i) = i;
        sum += weight(i);
    }
    std::uint64_t checksum = 0;
    for (;;) {
        checksum += sum;
        std::int32_t i = k - 1;
        while (i >= 0 && slot(i) == cells - k + i)
            --i;
        if (i < 0)
            return checksum;
        for (std::int32_t j = i; j < k; ++j)
            sum -= weight(slot(j));
        ++slot(i);
        for (std::int32_t j = i + 1; j < k; ++j)
            slot(j) = slot(j - 1) + 1;
        for (std::int32_t j = i; j < k; ++j)
            sum += weight(slot(j));
    }
}

}  // namespace placecount::bench
