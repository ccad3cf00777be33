// The placement counter's core: every placement of k treasures on an n x n field,
// in lexicographic order, reported to the grid and the log, and the closed-form
// count C(cells, k). Standard C++ only; the window is reached through PlacementView.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace placecount {

inline constexpr int MaxBoardSide = 12;
inline constexpr int CellOutside = 0;
inline constexpr int CellFree = 1;
inline constexpr int CellTreasure = 2;
inline constexpr int PositionSlots = 101;  // slots 1..k plus the two sentinels

using FieldMarks = std::array<std::array<std::int32_t, MaxBoardSide>, MaxBoardSide>;

// The counter's state, kept by the window. Field is indexed [column][row].
struct CounterState {
    std::int32_t FieldWidth = 2;
    std::int32_t FieldHeight = 2;
    std::int32_t CellCount = 4;
    std::int32_t TreasureCount = 1;
    FieldMarks Field{};  // all CellOutside

    // Sets all 144 marks to CellOutside.
    void ClearField();
};

// One placement as the log keeps it: enough to render every line of its entry.
struct PlacementRef {
    std::int64_t Number;                        // 1-based place in the order
    std::int32_t FieldWidth;
    std::int32_t FieldHeight;
    std::span<const std::int32_t> Treasures;    // cell numbers, strictly increasing
};

// The lines of one placement's log entry: "Вариант: N", the rows of "." and "X",
// an empty line, the decomposition line when the first treasure is not in cell 0,
// and an empty line.
std::vector<std::string> EntryLines(const PlacementRef &placement);
// Line lineIndex (0 <= lineIndex < EntryLineCount) of the entry, as EntryLines
// gives it, built alone; empty for an index outside the entry.
std::string EntryLine(const PlacementRef &placement, std::int64_t lineIndex);
// How many lines EntryLines gives, without building them.
std::int64_t EntryLineCount(std::int32_t fieldHeight, bool firstTreasureInCellZero);
// Log lines a whole enumeration of k treasures on a side x side field adds;
// saturates at the largest 64-bit value, far beyond any log's room. 0 for k
// outside 1..side*side.
std::int64_t EnumerationLineCount(std::int32_t side, std::int32_t k);
// The same count exactly, as decimal digits ("0" for k outside 1..side*side).
std::string EnumerationLineCountDigits(std::int32_t side, std::int32_t k);

enum class BoxAnswer { Ok, Stop };

// The window as the enumerator sees it.
class PlacementView {
public:
    virtual ~PlacementView() = default;
    // Appends the placement's whole entry (EntryLines) to the log. False when the
    // log has no room for it: nothing was appended and the enumeration fails.
    virtual bool AppendPlacement(const PlacementRef &placement) = 0;
    // Asks for the grid to be redrawn from Field later; never draws inside the call.
    virtual void RepaintField() = 0;
    // Whether "Показывать по 1 размещению" is ticked.
    virtual bool OneAtATime() const = 0;
    // Modal box with one OK button, and a second "Остановить" when offerStop.
    // Enter, Escape and the close box mean Ok.
    virtual BoxAnswer ShowModalBox(const std::string &text, const std::string &caption,
                                   bool offerStop) = 0;
    // Called often during a run without boxes (at least every few milliseconds of
    // work) with placements reported so far; false cancels the enumeration.
    virtual bool KeepGoing(std::int64_t done, std::int64_t total) = 0;
    // Tells the user why the enumeration failed (the log refused an entry).
    virtual void ShowError(const std::string &text) = 0;
};

enum class EnumerationEnd { Finished, Stopped, Failed };

struct EnumerationResult {
    EnumerationEnd End;
    std::int64_t PlacementCount;  // placements reported (the last one included)
};

// Walks all C(cells, k) placements of k treasures in lexicographic order,
// reporting each: Field marks, RepaintField, the box "Вариант: N" when one at a
// time, the log entry. Finished ends with the box "Все варианты: N" when one at a
// time. Needs 1 <= k <= cells <= 144, k <= 99, state.CellCount == cells and a
// square field of that many cells; other arguments report nothing and give
// Failed with no placements. A stop (box answer or KeepGoing false) or a
// refused entry leaves the log and Field as they were at that placement.
EnumerationResult EnumeratePlacements(CounterState &state, PlacementView &view,
                                      std::int32_t k, std::int32_t cells);

} // namespace placecount
