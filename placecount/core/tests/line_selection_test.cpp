// The log's selection as a range: moving, extending either way across the
// anchor, selecting all, what is left when the log shrinks or empties, and the
// count and copy limit on a log of billions of lines.
#include "line_selection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace placecount::test {
namespace {

// Short name for the class's own "no line" value, which keeps the tables below readable.
constexpr std::int64_t None = LineSelection::None;

enum class Op { MoveTo, ExtendTo, SelectAll, Clamp };

// One call and the full state expected after it. The line count goes in with each call, so a step
// can also stand for a log that has grown or shrunk.
struct Step {
    Op Do;
    // SelectAll and Clamp ignore it; their rows hold 0.
    std::int64_t Line;  // for MoveTo and ExtendTo
    std::int64_t LineCount;
    // What the selection is afterwards.
    std::int64_t First;
    // Inclusive: First equals Last when one line is selected.
    std::int64_t Last;
    // Can be None while a range is still selected, as after SelectAll on a fresh selection.
    std::int64_t Current;
    // The fixed end that ExtendTo measures from. With no anchor, ExtendTo selects its line alone
    // and makes it the anchor.
    std::int64_t Anchor;
};

void Apply(LineSelection &selection, const Step &step)
{
    switch (step.Do) {
    case Op::MoveTo:
        selection.MoveTo(step.Line, step.LineCount);
        break;
    case Op::ExtendTo:
        selection.ExtendTo(step.Line, step.LineCount);
        break;
    case Op::SelectAll:
        selection.SelectAll(step.LineCount);
        break;
    case Op::Clamp:
        selection.Clamp(step.LineCount);
        break;
    }
}

// The steps act on one selection in turn, so each row depends on the rows before it.
struct Session {
    const char *Name;
    std::vector<Step> Steps;
};

// Each session starts from no selection; after every step the range, the
// current line and the anchor are as listed, and the count and Contains agree
// with the range.
TEST(LineSelection, Sessions)
{
    const std::int64_t Huge = 86'213'785'373;
    // MoveTo and ExtendTo pull a line into the log: -7 becomes 0, and 30 of 20 lines becomes 19.
    // Clamp instead drops a current line or anchor past the end. Cutting 4..15 to 10 lines leaves
    // 4..9 with no current line, while anchor 4 survives, so extending to 1 gives 1..4. Cutting to
    // 3 lines then drops the anchor too.
    const Session sessions[] = {
        {"extend down, then up across the anchor",
         {{Op::MoveTo, 5, 20, 5, 5, 5, 5},
          {Op::ExtendTo, 6, 20, 5, 6, 6, 5},
          {Op::ExtendTo, 9, 20, 5, 9, 9, 5},
          {Op::ExtendTo, 5, 20, 5, 5, 5, 5},
          {Op::ExtendTo, 2, 20, 2, 5, 2, 5},
          {Op::ExtendTo, -7, 20, 0, 5, 0, 5},
          {Op::ExtendTo, 30, 20, 5, 19, 19, 5},
          {Op::MoveTo, 8, 20, 8, 8, 8, 8}}},
        {"extend without an anchor selects the line alone",
         {{Op::ExtendTo, 4, 20, 4, 4, 4, 4},
          {Op::ExtendTo, 1, 20, 1, 4, 1, 4},
          {Op::MoveTo, 25, 20, 19, 19, 19, 19}}},
        {"select all keeps the current line and the anchor",
         {{Op::MoveTo, 3, 20, 3, 3, 3, 3},
          {Op::ExtendTo, 6, 20, 3, 6, 6, 3},
          {Op::SelectAll, 0, 20, 0, 19, 6, 3},
          {Op::ExtendTo, 7, 20, 3, 7, 7, 3}}},
        {"select all with no current line",
         {{Op::SelectAll, 0, 20, 0, 19, None, None}, {Op::ExtendTo, 2, 20, 2, 2, 2, 2}}},
        {"nothing to select in an empty log",
         {{Op::MoveTo, 0, 0, None, None, None, None},
          {Op::ExtendTo, 3, 0, None, None, None, None},
          {Op::SelectAll, 0, 0, None, None, None, None}}},
        {"a shrinking log cuts the range and drops the current line past it",
         {{Op::MoveTo, 4, 20, 4, 4, 4, 4},
          {Op::ExtendTo, 15, 20, 4, 15, 15, 4},
          {Op::Clamp, 0, 30, 4, 15, 15, 4},
          {Op::Clamp, 0, 10, 4, 9, None, 4},
          {Op::ExtendTo, 1, 10, 1, 4, 1, 4},
          {Op::Clamp, 0, 3, 1, 2, 1, None},
          {Op::ExtendTo, 2, 3, 2, 2, 2, 2}}},
        {"a range wholly past the end is dropped",
         {{Op::MoveTo, 12, 20, 12, 12, 12, 12}, {Op::Clamp, 0, 12, None, None, None, None}}},
        {"emptying the log clears everything",
         {{Op::SelectAll, 0, 20, 0, 19, None, None},
          {Op::Clamp, 0, 0, None, None, None, None},
          {Op::Clamp, 0, 0, None, None, None, None}}},
        {"billions of lines",
         {{Op::SelectAll, 0, Huge, 0, Huge - 1, None, None},
          {Op::MoveTo, Huge, Huge, Huge - 1, Huge - 1, Huge - 1, Huge - 1},
          {Op::ExtendTo, 1, Huge, 1, Huge - 1, 1, Huge - 1}}},
    };
    for (const Session &session : sessions) {
        // A fresh selection for each session, so no anchor carries over from the one before.
        LineSelection selection;
        int index = 0;
        for (const Step &step : session.Steps) {
            Apply(selection, step);
            SCOPED_TRACE(std::string(session.Name) + ", step " + std::to_string(++index));
            EXPECT_EQ(selection.First(), step.First);
            EXPECT_EQ(selection.Last(), step.Last);
            EXPECT_EQ(selection.Current(), step.Current);
            EXPECT_EQ(selection.Anchor(), step.Anchor);
            const bool empty = step.First == None;
            EXPECT_EQ(selection.Empty(), empty);
            // Both ends count, so 5..9 is 5 lines. The empty case is separate because None - None
            // + 1 would give 1.
            EXPECT_EQ(selection.Count(), empty ? 0 : step.Last - step.First + 1);
            // Probes both ends and the line just outside each: 4, 5, 9 and 10 for 5..9. For an
            // empty selection the probes include None itself, which must not count as contained.
            for (const std::int64_t line : {step.First - 1, step.First, step.Last, step.Last + 1})
                EXPECT_EQ(selection.Contains(line),
                          !empty && line >= step.First && line <= step.Last)
                    << "line " << line;
        }
    }
}

// A copy takes one line up to MostCopied lines, and nothing past that.
TEST(LineSelection, CopyableUpToTheLimit)
{
    // The limit is on the number of lines, not on where they lie: 5..MostCopied + 4 holds exactly
    // MostCopied lines and passes, while 0..MostCopied holds one more and fails.
    const struct {
        std::int64_t First;
        std::int64_t Last;
        bool Copyable;
    } cases[] = {
        {7, 7, true},
        {0, LineSelection::MostCopied - 1, true},
        {5, LineSelection::MostCopied + 4, true},
        {0, LineSelection::MostCopied, false},
        {0, 86'213'785'372, false},
    };
    for (const auto &c : cases) {
        LineSelection selection;
        // The log is given as Last + 1 lines, the shortest that holds the range, so neither call
        // pulls its line in. MoveTo sets the anchor at First and ExtendTo stretches the range to
        // Last.
        selection.MoveTo(c.First, c.Last + 1);
        selection.ExtendTo(c.Last, c.Last + 1);
        EXPECT_EQ(selection.Copyable(), c.Copyable) << c.First << ".." << c.Last;
    }
    // An empty selection is under the limit but has nothing to copy, so the answer is still no.
    EXPECT_FALSE(LineSelection().Copyable());
}

}  // namespace
}  // namespace placecount::test
