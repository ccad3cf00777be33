// The log entry of one placement: its lines, untranslated for the window to
// show, how many there are, and how wide they get. The enumerator's box, the
// log, the window and the benchmark all take the entry's format from here.
#pragma once

#include "binomial.h"
#include "core_text.h"

#include <cstdint>
#include <span>
#include <vector>

namespace placecount {

// One placement as the log keeps it: enough to render every line of its entry.
struct PlacementRef {
    std::int64_t Number;  // 1-based place in the order
    std::int32_t FieldWidth;
    std::int32_t FieldHeight;
    std::span<const std::int32_t> Treasures;  // cell numbers, strictly increasing
};

// Consecutive placements of one enumeration: numbers FirstNumber to
// FirstNumber + Count - 1 of K treasures on a FieldWidth x FieldHeight field.
// Each one's treasures follow from its number (PlacementAt), so this is all the
// log needs to render their entries.
struct PlacementRun {
    std::int32_t FieldWidth;
    std::int32_t FieldHeight;
    std::int32_t K;
    std::int64_t FirstNumber;  // 1-based
    std::int64_t Count;
};

// "Вариант: N": the entry's first line, and the text of its box.
CoreText NumberLine(std::int64_t number);

// The lines of one placement's log entry: the number line, the rows of "." and
// "X", an empty line, the decomposition line when the first treasure is not in
// cell 0, and an empty line.
std::vector<CoreText> EntryLines(const PlacementRef &placement);
// Line lineIndex (0 <= lineIndex < EntryLineCount) of the entry, as EntryLines
// gives it, built alone; empty for an index outside the entry.
CoreText EntryLine(const PlacementRef &placement, std::int64_t lineIndex);
// How many lines EntryLines gives, without building them: fieldHeight + 4, one
// fewer without the decomposition line.
std::int64_t EntryLineCount(std::int32_t fieldHeight, bool firstTreasureInCellZero);

// Log lines a whole enumeration of k treasures on a side x side field adds,
// exactly; 0 for side < 1 or k outside 1..side*side.
BigInt EnumerationLineCount(std::int32_t side, std::int32_t k);
// How wide the entries of an enumeration get: the characters (not bytes) of
// their widest line without words, and their widest line with words, the last
// number line, whose width depends on the language it is shown in.
struct WidestLines {
    std::int32_t Plain;
    CoreText Worded;
};
// The widest lines of any entry of that enumeration, for 1 <= k < side*side;
// never narrower than the widest line it logs.
WidestLines WidestEntryLine(std::int32_t side, std::int32_t k);

}  // namespace placecount
