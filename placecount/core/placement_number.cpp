#include "placement_number.h"

#include "counter_state.h"

#include <array>
#include <cstddef>
#include <limits>

namespace placecount {

namespace {

constexpr std::int32_t MostCells = MaxBoardSide * MaxBoardSide;
constexpr std::int64_t Saturated = std::numeric_limits<std::int64_t>::max();

using BinomialRows = std::array<std::array<std::int64_t, MostCells + 1>, MostCells + 1>;

// Pascal's triangle with saturating sums: every entry is exact or Saturated.
const BinomialRows &Table()
{
    static const BinomialRows table = [] {
        BinomialRows rows{};
        for (std::size_t n = 0; n <= MostCells; ++n) {
            rows[n][0] = 1;
            for (std::size_t k = 1; k <= n; ++k) {
                const std::int64_t a = rows[n - 1][k - 1];
                const std::int64_t b = rows[n - 1][k];
                rows[n][k] = a > Saturated - b ? Saturated : a + b;
            }
        }
        return rows;
    }();
    return table;
}

} // namespace

std::int64_t SaturatedBinomial(std::int32_t n, std::int32_t k)
{
    if (n < 0 || n > MostCells || k < 0 || k > n)
        return 0;
    return Table()[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

bool PlacementAt(std::int32_t cells, std::int64_t number, std::span<std::int32_t> treasures)
{
    const auto k = static_cast<std::int32_t>(treasures.size());
    if (k < 1 || cells < k || cells > MostCells || number < 1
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

} // namespace placecount
