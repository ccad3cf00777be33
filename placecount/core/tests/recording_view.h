// A PlacementView that records every call as a line of text and keeps the log
// as plain strings (from EntryLines of each placement, computed from its
// number), so the enumerator can be tested without a window. Its answers are
// plain values set by the test.
#pragma once

#include "placement_enumerator.h"
#include "placement_log.h"
#include "placement_number.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace placecount::test {

class RecordingView : public PlacementView {
public:
    std::vector<std::string> Calls;  // "repaint", "box <text>", "box <text> [stop]", ...
    std::vector<std::string> Log;    // every line appended, in order
    std::vector<std::vector<std::int32_t>> Placements;  // treasures of each entry
    bool OneAtATimeTicked = false;
    std::int64_t StopAtBox = 0;     // answer Stop to the box "Вариант: N"
    std::int64_t RefuseEntry = 0;   // refuse the entry numbered N
    std::int64_t CancelAtDone = 0;  // KeepGoing false once done >= N
    bool RecordRepaints = true;
    std::function<void()> DuringBox;  // looks at the state while a box is open
    std::vector<std::int64_t> KeepGoingDone;

    // Logs each placement of the run from its number, as the log renders it;
    // records "append N" for a run of one placement, "append A-B" for more.
    std::int64_t AppendPlacements(const PlacementRun &run) override
    {
        std::int64_t count = run.Count;
        if (RefuseEntry >= run.FirstNumber && RefuseEntry < run.FirstNumber + run.Count)
            count = RefuseEntry - run.FirstNumber;
        const std::int64_t lastNumber = run.FirstNumber + count - 1;
        if (count == 1)
            Calls.push_back("append " + std::to_string(run.FirstNumber));
        else if (count > 1)
            Calls.push_back("append " + std::to_string(run.FirstNumber) + "-"
                            + std::to_string(lastNumber));
        if (count < run.Count)
            Calls.push_back("refused " + std::to_string(RefuseEntry));
        for (std::int64_t number = run.FirstNumber; number <= lastNumber; ++number) {
            std::vector<std::int32_t> treasures(static_cast<std::size_t>(run.K));
            PlacementAt(run.FieldWidth * run.FieldHeight, number, treasures);
            for (auto &line :
                 EntryLines(PlacementRef{number, run.FieldWidth, run.FieldHeight, treasures}))
                Log.push_back(std::move(line));
            Placements.push_back(std::move(treasures));
        }
        return count;
    }

    void RepaintField() override
    {
        if (RecordRepaints)
            Calls.emplace_back("repaint");
    }

    bool OneAtATime() const override { return OneAtATimeTicked; }

    BoxAnswer ShowModalBox(const std::string &text, bool offerStop) override
    {
        Calls.push_back("box " + text + (offerStop ? " [stop]" : ""));
        if (DuringBox)
            DuringBox();
        return text == "Вариант: " + std::to_string(StopAtBox) ? BoxAnswer::Stop : BoxAnswer::Ok;
    }

    bool KeepGoing(std::int64_t done) override
    {
        KeepGoingDone.push_back(done);
        return CancelAtDone == 0 || done < CancelAtDone;
    }

    void ShowError(const std::string &text) override { Calls.push_back("error " + text); }
};

// Feeds the real log and RecordingView's plain list of strings side by side: the
// placements the log takes, and only those, are recorded.
class TwinLogView : public RecordingView {
public:
    // lineLimit bounds the log's lines, for a log that fills sooner.
    explicit TwinLogView(std::int64_t lineLimit = PlacementLog::MostLines) : Store(lineLimit) {}

    PlacementLog Store;

    std::int64_t AppendPlacements(const PlacementRun &run) override
    {
        PlacementRun taken = run;
        taken.Count = Store.Append(run);
        if (taken.Count > 0)
            RecordingView::AppendPlacements(taken);
        return taken.Count;
    }
};

// A square field of the given side with every mark CellOutside.
inline CounterState FieldOfSide(std::int32_t side)
{
    CounterState state;
    state.FieldWidth = side;
    state.FieldHeight = side;
    state.CellCount = side * side;
    state.ClearField();
    return state;
}

// Field as rows of '-' (outside), '.' (free) and 'X' (treasure), top row first,
// over the whole 12 x 12 grid, for comparing with a small picture.
inline std::vector<std::string> FieldPicture(const CounterState &state,
                                             std::int32_t rows = MaxBoardSide,
                                             std::int32_t columns = MaxBoardSide)
{
    std::vector<std::string> picture;
    for (std::int32_t r = 0; r < rows; ++r) {
        std::string line;
        for (std::int32_t c = 0; c < columns; ++c) {
            const auto mark = MarkAt(state.Field, c, r);
            line += mark == CellOutside ? '-' : mark == CellFree ? '.' : 'X';
        }
        picture.push_back(line);
    }
    return picture;
}

}  // namespace placecount::test
