// Which lines of the log are selected: one contiguous range held by its two
// ends, never line by line, so selecting billions of lines costs nothing.
// Beside the range it keeps the current line, which the keys move, and the
// anchor, from which Shift+click and Shift+keys extend. Lines are 0-based and
// 64-bit; every change takes the log's line count and keeps within it.
#pragma once

#include <cstdint>

namespace placecount {

class LineSelection {
public:
    // No line: the current line or anchor of a selection that has none.
    static constexpr std::int64_t None = -1;
    // The most lines one copy takes; a larger selection is refused whole.
    static constexpr std::int64_t MostCopied = 1'000'000;

    // Selects line alone, clamped to 0..lineCount - 1, and makes it the current
    // line and the anchor; in an empty log, clears.
    void MoveTo(std::int64_t line, std::int64_t lineCount);
    // Makes line (clamped) current and selects from the anchor to it, either
    // way; without an anchor, as MoveTo.
    void ExtendTo(std::int64_t line, std::int64_t lineCount);
    // Selects every line; the current line and the anchor stay where they were.
    // Nothing in an empty log.
    void SelectAll(std::int64_t lineCount);
    // After the log shrank to lineCount lines (emptied, at 0): the lines past
    // its end leave the range, and a current line or anchor past it becomes None.
    void Clamp(std::int64_t lineCount);
    void Clear();

    bool Empty() const { return first_ == None; }
    // The range's ends, None when empty.
    std::int64_t First() const { return first_; }
    std::int64_t Last() const { return last_; }
    // Lines selected: Last() - First() + 1, or 0.
    std::int64_t Count() const;
    bool Contains(std::int64_t line) const;
    std::int64_t Current() const { return current_; }
    std::int64_t Anchor() const { return anchor_; }
    // Whether a copy takes the selection: 1 to MostCopied lines.
    bool Copyable() const { return !Empty() && Count() <= MostCopied; }

    bool operator==(const LineSelection &) const = default;

private:
    std::int64_t first_ = None;
    std::int64_t last_ = None;
    std::int64_t current_ = None;
    std::int64_t anchor_ = None;
};

}  // namespace placecount
