// A cursor over the placements of k treasures on a field of cells, in the
// enumeration's lexicographic order: it starts at any placement number, steps to
// the next placement one at a time, and says where it stands. It also keeps a
// checksum over the cells of every placement it has stood on, so that a run can
// show it visited each one. Several cursors can step together, so that the
// processor overlaps their steps. Standard C++ only.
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
    // PlacementSum; wraps modulo 2^64.
    std::uint64_t Checksum() const { return checksum_; }
    // What Checksum adds for one placement on `cells` cells: each treasure adds
    // 2 to the power of its cell's distance from the last cell, modulo 64, so
    // that on up to 64 cells it is the placement's pattern read as a binary
    // number; wraps modulo 2^64.
    static std::uint64_t PlacementSum(std::int32_t cells, std::span<const std::int32_t> treasures);

    // Steps to the next placement; false, standing still, at the last one.
    bool Next() { return Advance(1) == 1; }
    // Steps to the next placement `steps` times, one placement at a time, and
    // gives how many steps it took: fewer only where it reached the last
    // placement.
    std::int64_t Advance(std::int64_t steps);
    // AdvanceTogether interleaves the steps of this many cursors at a time.
    // Enough independent steps for the processor to overlap, few enough to
    // stay in its registers.
    static constexpr std::size_t Lanes = 4;
    // Advance(steps) for every cursor, interleaving their steps. True when each
    // took them all; false when one reached the last placement first, every
    // cursor then standing and counting where it got to.
    static bool AdvanceTogether(std::span<PlacementCursor> cursors, std::int64_t steps);

private:
    // The cursor keeps the treasures in the field's last 64 cells, its window,
    // as a bit pattern, cell `cells - 1 - b` on bit b: the last treasures move
    // fastest, and a step among them is a few word operations without a
    // branch. The treasures before the window are cells in the slots.
    static constexpr std::int32_t WindowCells = 64;

    // A pattern of the lowest `bits` bits, 0 to 64.
    static std::uint64_t LowBits(std::int32_t bits)
    {
        return bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    }
    // The first cell of the window.
    std::int32_t WindowStart() const { return cells_ > WindowCells ? cells_ - WindowCells : 0; }
    // The window's cells.
    std::uint64_t Window() const { return LowBits(cells_ - WindowStart()); }
    // The window's last arrangement: its treasures on its last cells.
    std::uint64_t LastTail() const { return LowBits(k_ - ahead_); }

    // The window's empty cells in its next arrangement of its treasures; they
    // must not stand on its first cells (tail_ == LastTail()).
    static std::uint64_t NextEmpty(std::uint64_t empty);
    // The steps left before the window's treasures stand on its last cells.
    std::int64_t StepsInWindow() const;
    // The step for a window whose treasures all stand at the field's end: the
    // nearest treasure before it that can move steps on, and the ones after it
    // follow it closely. False, standing still, at the last placement.
    bool Carry();
    // One step, with the checksum; false at the last placement.
    bool Step();
    // Takes the treasures of slots `first` on, which have just moved, into the
    // window or the slots before it.
    void Place(std::int32_t first);
    // Steps `Lanes` cursors together: their windows' steps in one loop, with
    // a Step for any whose window has run out.
    template <std::size_t Lanes>
    static bool AdvanceLanes(PlacementCursor *cursors, std::int64_t steps);
    // Writes the window's treasures into their slots, for Treasures().
    void WriteTail();
    std::int32_t &Slot(std::int32_t i) { return slots_[static_cast<std::size_t>(i)]; }

    std::array<std::int32_t, MaxCellCount> slots_{};
    std::int32_t cells_ = 0;
    std::int32_t k_ = 0;
    std::int64_t number_ = 0;
    // The treasures before the window are slots_[0] to slots_[ahead_ - 1].
    std::int32_t ahead_ = 0;
    std::uint64_t tail_ = 0;
    // PlacementSum of the treasures before the window; tail_ is that of the rest.
    std::uint64_t aheadSum_ = 0;
    std::uint64_t checksum_ = 0;
};

}  // namespace placecount
