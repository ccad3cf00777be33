// The counter's state and rules as the window uses them: the field side and its
// cell count, the treasure count within its range and what "<" and ">" do at its
// ends, the run that "Разместить клады" would start (its exact placement total,
// its log lines, its widest line), the closed-form count, and the marks of a
// placement on Field.
// The window maps its events to these calls and shows the answers.
#pragma once

#include "binomial.h"
#include "closed_form.h"
#include "counter_state.h"
#include "log_entry.h"

#include <cstdint>
#include <span>

namespace placecount {

class Counter {
public:
    static constexpr std::int32_t SmallestSide = 2;
    static constexpr std::int32_t LargestSide = MaxBoardSide;
    static constexpr std::int32_t FewestTreasures = 1;

    // The most treasures offered on a side x side field: half its cells, rounded down.
    static std::int32_t MostTreasuresOn(std::int32_t side);

    // As the program starts: 2 x 2 with one treasure, every mark CellOutside.
    Counter() = default;

    const CounterState &State() const { return state_; }
    std::int32_t Side() const { return state_.FieldWidth; }
    std::int32_t CellCount() const { return state_.CellCount(); }
    std::int32_t TreasureCount() const { return state_.TreasureCount; }
    // The most treasures offered on the current side.
    std::int32_t MostTreasures() const { return MostTreasuresOn(Side()); }

    // A square field of this side (clamped to SmallestSide..LargestSide); a
    // treasure count above the new maximum drops to it, a lower one stays.
    // Field keeps the last placement.
    void SetSide(std::int32_t side);
    // The treasure count, clamped to FewestTreasures..MostTreasures().
    void SetTreasureCount(std::int32_t count);
    // ">" and "<": one treasure more or fewer, nothing at the end of the range.
    // True when the count changed.
    bool MoreTreasures();
    bool FewerTreasures();

    // C(CellCount, TreasureCount): the placements of the current run.
    BigInt PlacementTotal() const;
    // Log lines the whole current run adds.
    BigInt RunLineCount() const;
    // The widest log lines the current run can write.
    WidestLines WidestRunLine() const;
    // The closed-form count of the current run, exact and as the float label has it.
    ClosedForm CountInClosedForm() const;

    // Sets all 144 marks to CellOutside: a run starts from a blank grid.
    void ClearField() { state_.ClearField(); }
    // Field shows a placement of the current field: its cells free, the
    // treasures' cells (each below CellCount) treasures; the marks outside the
    // field stay.
    void MarkPlacement(std::span<const std::int32_t> treasures);

private:
    CounterState state_;
};

}  // namespace placecount
