// A run of the counter driven as the event loop drives it, against a window
// that records what it is shown and a clock the test moves: boxes answered one
// by one, the workers' ranges taken in by Step. Its texts and log are read back
// as written, so runs can be tested without a window.
#pragma once

#include "counter_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace placecount::test {

using Lines = std::vector<std::string>;

// Characters of UTF-8 text: every byte but the continuation bytes starts one.
inline std::int32_t Characters(const std::string &utf8)
{
    return static_cast<std::int32_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// Records every call as a line; keeps the box up until the test answers it.
class RecordingWindow : public RunView {
public:
    // Texts as written.
    Lines Calls;
    std::optional<std::string> BoxUp;  // the text of the box up
    std::vector<CoreText> Boxes;       // every box's text as handed over

    struct Progress {
        std::int64_t Done;
        BigInt Total;
        std::int64_t ElapsedMs;
    };
    std::vector<Progress> Progresses;
    std::vector<std::int64_t> ShownAt;  // the clock at each ShowLog

    explicit RecordingWindow(const std::int64_t &clock) : clock_(clock) {}

    // "started <characters of the widest line as written>".
    void ShowRunStarted(const WidestLines &widest) override
    {
        Calls.push_back(
            "started "
            + std::to_string(std::max(widest.Plain, Characters(widest.Worded.Written()))));
    }
    void ShowRunEnded() override
    {
        Calls.emplace_back("ended");
        BoxUp.reset();
    }
    void ShowBox(const CoreText &text, bool offerStop) override
    {
        Calls.push_back("box " + text.Written() + (offerStop ? " [stop]" : ""));
        BoxUp = text.Written();
        Boxes.push_back(text);
    }
    void ShowLog() override
    {
        Calls.emplace_back("log");
        ShownAt.push_back(clock_);
    }
    void ShowField() override { Calls.emplace_back("field"); }
    void ShowProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs) override
    {
        Calls.emplace_back("progress");
        Progresses.push_back({done, total, elapsedMs});
    }
    void ShowCount(std::int64_t count) override
    {
        Calls.push_back("count " + std::to_string(count));
    }

    // The calls of the given kind ("box", "count" ...), in order.
    Lines Only(const std::string &kind) const
    {
        Lines kept;
        std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(kept),
                     [&kind](const std::string &call) { return call.rfind(kind, 0) == 0; });
        return kept;
    }

private:
    const std::int64_t &clock_;
};

// A counter on a side x side field with k treasures, its log, and a run over
// them into a recording window, with the workers' wake-ups counted.
struct RunFixture {
    Counter Settings;
    PlacementLog Log;
    std::int64_t Now = 1000;
    RecordingWindow Window{Now};
    std::atomic<int> Wakes{0};
    CounterRun Runner{Settings, Log, Window, [this] { return Now; }, [this] { ++Wakes; }};

    RunFixture(std::int32_t side, std::int32_t k,
               std::int64_t logLineLimit = PlacementLog::MostLines)
        : Log(logLineLimit)
    {
        Settings.SetSide(side);
        Settings.SetTreasureCount(k);
    }

    // Drives the run to its end as the event loop would: each box answered by
    // onBox (Ok without it), and without boxes a Step each millisecond, the
    // clock moved on by stepMs each time. onTurn, when given, is asked before
    // each turn whether to go on; false stops the run.
    void Drive(const std::function<BoxAnswer(const std::string &)> &onBox = {},
               std::int64_t stepMs = 0, const std::function<bool()> &onTurn = {})
    {
        while (Runner.Running()) {
            if (onTurn && !onTurn()) {
                Runner.Stop();
                break;
            }
            if (Window.BoxUp) {
                const std::string text = *Window.BoxUp;
                Window.BoxUp.reset();
                Runner.AnswerBox(onBox ? onBox(text) : BoxAnswer::Ok);
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Now += stepMs;
            Runner.Step();
        }
    }

    // Starts a run and drives it to its end, every box answered Ok.
    EnumerationResult RunToEnd(bool oneAtATime)
    {
        Runner.Start(oneAtATime, 0);
        Drive();
        return *Runner.LastResult();
    }

    Lines LogLines() const
    {
        Lines lines;
        for (std::int64_t i = 0; i < Log.LineCount(); ++i)
            lines.push_back(Log.Line(i).Written());
        return lines;
    }
};

// A square field of the given side with every mark CellOutside.
inline CounterState FieldOfSide(std::int32_t side)
{
    CounterState state;
    state.FieldWidth = side;
    state.ClearField();
    return state;
}

// Field as rows of '-' (outside), '.' (free) and 'X' (treasure), top row first,
// over the whole 12 x 12 grid, for comparing with a small picture.
inline Lines FieldPicture(const CounterState &state, std::int32_t rows = MaxBoardSide,
                          std::int32_t columns = MaxBoardSide)
{
    Lines picture;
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
