#include "placement_cursor.h"

#include "binomial.h"
#include "placement_number.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace placecount {

namespace {

// What a treasure in `cell` adds to PlacementSum.
std::uint64_t Weight(std::int32_t cells, std::int32_t cell)
{
    return std::uint64_t{1} << ((cells - 1 - cell) % 64);
}

}  // namespace

PlacementCursor::PlacementCursor(std::int32_t cells, std::int32_t k, std::int64_t number)
{
    if (k < 1 || k > MaxCellCount
        || !PlacementAt(cells, number, std::span(slots_.data(), static_cast<std::size_t>(k))))
        return;
    cells_ = cells;
    k_ = k;
    number_ = number;
    Place(0);
    checksum_ = aheadSum_ + tail_;
}

std::uint64_t PlacementCursor::PlacementSum(std::int32_t cells,
                                            std::span<const std::int32_t> treasures)
{
    std::uint64_t sum = 0;
    for (const std::int32_t cell : treasures)
        sum += Weight(cells, cell);
    return sum;
}

void PlacementCursor::Place(std::int32_t first)
{
    ahead_ = first;
    for (; ahead_ < k_ && Slot(ahead_) < WindowStart(); ++ahead_)
        aheadSum_ += Weight(cells_, Slot(ahead_));
    tail_ = 0;
    for (std::int32_t i = ahead_; i < k_; ++i)
        tail_ |= Weight(cells_, Slot(i));
}

std::uint64_t PlacementCursor::NextEmpty(std::uint64_t empty)
{
    // In lexicographic order the next placement of the window's treasures
    // leaves, read as a binary number of its empty cells, the next larger
    // number with as many bits set: the lowest run of empty cells moves its
    // top cell one up and drops the rest to the bottom.
    const std::uint64_t lowest = empty & (0 - empty);
    const std::uint64_t moved = empty + lowest;
    return moved | (((empty ^ moved) >> 2) >> std::countr_zero(empty));
}

std::int64_t PlacementCursor::StepsInWindow() const
{
    // Every arrangement after this one leaves the window's treasures, read as
    // a binary number, smaller: their count is the rank of the pattern among
    // those with as many bits set (the combinatorial number system).
    std::int64_t steps = 0;
    std::int32_t i = 0;
    for (std::uint64_t tail = tail_; tail != 0; tail &= tail - 1)
        steps += SaturatedBinomial(std::countr_zero(tail), ++i);
    return steps;
}

bool PlacementCursor::Carry()
{
    std::int32_t i = ahead_ - 1;
    while (i >= 0 && Slot(i) == cells_ - k_ + i)
        --i;
    if (i < 0)
        return false;
    for (std::int32_t j = i; j < ahead_; ++j)
        aheadSum_ -= Weight(cells_, Slot(j));
    std::int32_t cell = Slot(i);
    for (std::int32_t j = i; j < k_; ++j)
        Slot(j) = ++cell;
    Place(i);
    return true;
}

bool PlacementCursor::Step()
{
    if (tail_ != LastTail())
        tail_ = Window() & ~NextEmpty(Window() & ~tail_);
    else if (!Carry())
        return false;
    checksum_ += aheadSum_ + tail_;
    ++number_;
    return true;
}

void PlacementCursor::WriteTail()
{
    std::uint64_t tail = tail_;
    for (std::int32_t i = ahead_; tail != 0; ++i) {
        const int bit = 63 - std::countl_zero(tail);
        Slot(i) = cells_ - 1 - bit;
        tail &= ~(std::uint64_t{1} << bit);
    }
}

template <std::size_t Lanes>
bool PlacementCursor::AdvanceLanes(PlacementCursor *cursors, std::int64_t steps)
{
    bool tookAll = true;
    for (std::int64_t left = steps; left > 0;) {
        // The hot loop of every run: as many steps as every window has left,
        // on the windows' empty cells, in locals the compiler keeps in
        // registers.
        std::int64_t run = left;
        std::array<std::uint64_t, Lanes> empty{}, emptySum{};
        for (std::size_t j = 0; j < Lanes; ++j) {
            run = std::min(run, cursors[j].StepsInWindow());
            empty[j] = cursors[j].Window() & ~cursors[j].tail_;
        }
        for (std::int64_t i = 0; i < run; ++i) {
#pragma GCC unroll 8
            for (std::size_t j = 0; j < Lanes; ++j) {
                empty[j] = NextEmpty(empty[j]);
                emptySum[j] += empty[j];
            }
        }
        for (std::size_t j = 0; j < Lanes; ++j) {
            PlacementCursor &cursor = cursors[j];
            const std::uint64_t window = cursor.Window();
            cursor.tail_ = window & ~empty[j];
            // Each step added aheadSum_ and its tail, the window less its empty cells.
            cursor.checksum_ +=
                static_cast<std::uint64_t>(run) * (cursor.aheadSum_ + window) - emptySum[j];
            cursor.number_ += run;
        }
        left -= run;
        if (left == 0)
            break;
        // A window has run out: the cursors step on one by one.
        for (std::size_t j = 0; j < Lanes; ++j)
            tookAll = cursors[j].Step() && tookAll;
        if (!tookAll)
            break;
        --left;
    }
    for (std::size_t j = 0; j < Lanes; ++j)
        cursors[j].WriteTail();
    return tookAll;
}

std::int64_t PlacementCursor::Advance(std::int64_t steps)
{
    if (!Valid() || steps <= 0)
        return 0;
    const std::int64_t before = number_;
    AdvanceLanes<1>(this, steps);
    return number_ - before;
}

bool PlacementCursor::AdvanceTogether(std::span<PlacementCursor> cursors, std::int64_t steps)
{
    bool tookAll = true;
    std::size_t i = 0;
    for (; i + Lanes <= cursors.size(); i += Lanes)
        tookAll = AdvanceLanes<Lanes>(&cursors[i], steps) && tookAll;
    for (; i < cursors.size(); ++i)
        tookAll = cursors[i].Advance(steps) == steps && tookAll;
    return tookAll;
}

}  // namespace placecount
