#include "placement_cursor.h"

#include "placement_number.h"

namespace placecount {

PlacementCursor::PlacementCursor(std::int32_t cells, std::int32_t k, std::int64_t number)
{
    if (k < 1 || k > MaxCellCount
        || !PlacementAt(cells, number, std::span(slots_.data(), static_cast<std::size_t>(k))))
        return;
    cells_ = cells;
    k_ = k;
    number_ = number;
    sum_ = static_cast<std::int32_t>(PlacementSum(Treasures()));
    checksum_ = static_cast<std::uint64_t>(sum_);
}

std::uint64_t PlacementCursor::PlacementSum(std::span<const std::int32_t> treasures)
{
    std::uint64_t sum = 0;
    for (const std::int32_t cell : treasures)
        sum += static_cast<std::uint64_t>(cell) + 1;
    return sum;
}

std::int64_t PlacementCursor::Advance(std::int64_t steps)
{
    if (!Valid() || steps <= 0)
        return 0;
    // The hot loop of every run: locals the compiler keeps in registers, the
    // last treasure apart from its slot, and the placement's sum kept up to
    // date rather than recomputed.
    std::int32_t *const slot = slots_.data();
    const std::int32_t k = k_;
    const std::int32_t lastCell = cells_ - 1;
    std::int32_t last = slot[k - 1];
    std::int32_t sum = sum_;
    std::uint64_t checksum = checksum_;
    std::int64_t left = steps;
    while (left > 0) {
        if (last < lastCell) {
            // The last treasure moves fastest.
            ++last;
            ++sum;
        } else {
            // It has run off the field: the nearest earlier treasure that can
            // still move steps on, and the ones after it follow it closely.
            // Slot i can move while it is short of its end cell `limit`,
            // lastCell - (k - 1 - i); the slots after it stood at their end
            // cells, so the sum changes by a product.
            std::int32_t i = k - 2;
            std::int32_t limit = lastCell - 1;
            while (i >= 0 && slot[i] == limit) {
                --i;
                --limit;
            }
            if (i < 0)
                break;
            std::int32_t cell = ++slot[i];
            sum += 1 + (k - 1 - i) * (cell - limit);
            for (std::int32_t j = i + 1; j < k - 1; ++j)
                slot[j] = ++cell;
            last = cell + 1;
        }
        checksum += static_cast<std::uint64_t>(sum);
        --left;
    }
    slot[k - 1] = last;
    sum_ = sum;
    checksum_ = checksum;
    number_ += steps - left;
    return steps - left;
}

}  // namespace placecount
