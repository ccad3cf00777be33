/*
 * Keeps the selected range between a fixed anchor and a moving current line: MoveTo sets both,
 * ExtendTo moves only the current one. SelectAll sets the range alone, so a later ExtendTo starts
 * from the old anchor.
 */
#include "line_selection.h"

#include <algorithm>

namespace placecount {

void LineSelection::MoveTo(std::int64_t line, std::int64_t lineCount)
{
    if (lineCount <= 0) {
        Clear();
        return;
    }
    current_ = std::clamp<std::int64_t>(line, 0, lineCount - 1);
    anchor_ = current_;
    first_ = current_;
    last_ = current_;
}

void LineSelection::ExtendTo(std::int64_t line, std::int64_t lineCount)
{
    if (anchor_ == None || lineCount <= 0) {
        MoveTo(line, lineCount);
        return;
    }
    current_ = std::clamp<std::int64_t>(line, 0, lineCount - 1);
    // With the anchor at 5, extending to 8 selects 5..8, and extending to 3 after that selects
    // 3..5.
    first_ = std::min(anchor_, current_);
    last_ = std::max(anchor_, current_);
}

void LineSelection::SelectAll(std::int64_t lineCount)
{
    if (lineCount <= 0)
        return;
    first_ = 0;
    last_ = lineCount - 1;
}

void LineSelection::Clamp(std::int64_t lineCount)
{
    if (first_ >= lineCount) {
        Clear();
        return;
    }
    // A range 4..9 cut to 6 lines becomes 4..5; an empty one stays at None.
    last_ = std::min(last_, lineCount - 1);
    if (current_ >= lineCount)
        current_ = None;
    if (anchor_ >= lineCount)
        anchor_ = None;
}

void LineSelection::Clear()
{
    *this = LineSelection();
}

std::int64_t LineSelection::Count() const
{
    return Empty() ? 0 : last_ - first_ + 1;
}

bool LineSelection::Contains(std::int64_t line) const
{
    return !Empty() && line >= first_ && line <= last_;
}

}  // namespace placecount
