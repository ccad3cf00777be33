// The counter's state: the field size, the treasure count and the mark grid
// Field that a run writes and the window draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace placecount {

inline constexpr int MaxBoardSide = 12;
inline constexpr int MaxCellCount = MaxBoardSide * MaxBoardSide;
inline constexpr int CellOutside = 0;
inline constexpr int CellFree = 1;
inline constexpr int CellTreasure = 2;

using FieldMarks = std::array<std::array<std::int32_t, MaxBoardSide>, MaxBoardSide>;

// The mark of the grid cell (column, row), 0 <= column, row < MaxBoardSide: the
// one place that turns a column and a row into indices of FieldMarks.
inline std::int32_t &MarkAt(FieldMarks &field, std::int32_t column, std::int32_t row)
{
    return field[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}
inline std::int32_t MarkAt(const FieldMarks &field, std::int32_t column, std::int32_t row)
{
    return field[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

// Field is indexed [column][row]; cell p of the field is
// Field[p mod FieldWidth][p div FieldWidth]. The field is square: its height
// and cell count follow from its width.
struct CounterState {
    std::int32_t FieldWidth = 2;
    std::int32_t TreasureCount = 1;
    FieldMarks Field{};  // all CellOutside

    std::int32_t FieldHeight() const { return FieldWidth; }
    std::int32_t CellCount() const { return FieldWidth * FieldHeight(); }

    // Sets all 144 marks to CellOutside.
    void ClearField()
    {
        for (auto &column : Field)
            column.fill(CellOutside);
    }
};

}  // namespace placecount
