// A run of the counter against a recording window and a clock that the test
// moves: what it shows and in which order, when a stop takes effect, the pace
// of its progress, and a run asked for inside a run.
#include "counter_run.h"
#include "log_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace placecount::test {
namespace {

using Lines = std::vector<std::string>;

// A clock that moves on by Step milliseconds each time it is read.
struct SteppingClock {
    std::int64_t Now = 1000;
    std::int64_t Step = 0;
};

// Records every call as a line; a box is answered by OnBox (Ok without it), and
// OnEvents stands for the input the window handles.
class RecordingWindow : public RunView {
public:
    Lines Calls;
    std::function<BoxAnswer(const std::string &)> OnBox;
    std::function<void()> OnEvents;

    struct Progress {
        std::int64_t Done;
        BigInt Total;
        std::int64_t ElapsedMs;
    };
    std::vector<Progress> Progresses;
    std::vector<std::int64_t> EventsAt;  // the clock at each HandleEvents
    std::vector<std::int64_t> FieldAt;   // the clock at each ShowField

    explicit RecordingWindow(const SteppingClock &clock) : clock_(clock) {}

    void ShowRunStarted(std::int32_t widestLine) override
    {
        Calls.push_back("started " + std::to_string(widestLine));
    }
    void ShowRunEnded() override { Calls.emplace_back("ended"); }
    BoxAnswer ShowBox(const std::string &text, bool offerStop) override
    {
        Calls.push_back("box " + text + (offerStop ? " [stop]" : ""));
        return OnBox ? OnBox(text) : BoxAnswer::Ok;
    }
    void ShowLog() override { Calls.emplace_back("log"); }
    void ShowField() override
    {
        Calls.emplace_back("field");
        FieldAt.push_back(clock_.Now);
    }
    void ShowProgress(std::int64_t done, const BigInt &total, std::int64_t elapsedMs) override
    {
        Calls.emplace_back("progress");
        Progresses.push_back({done, total, elapsedMs});
    }
    void ShowCount(std::int64_t count) override
    {
        Calls.push_back("count " + std::to_string(count));
    }
    void HandleEvents() override
    {
        Calls.emplace_back("events");
        EventsAt.push_back(clock_.Now);
        if (OnEvents)
            OnEvents();
    }

    // The calls of the given kind ("box", "events" ...), in order.
    Lines Only(const std::string &kind) const
    {
        Lines kept;
        std::copy_if(Calls.begin(), Calls.end(), std::back_inserter(kept),
                     [&kind](const std::string &call) { return call.rfind(kind, 0) == 0; });
        return kept;
    }

private:
    const SteppingClock &clock_;
};

// A counter on a side x side field with k treasures, its log, and a run over
// them into a recording window.
struct Fixture {
    Counter Settings;
    PlacementLog Log;
    SteppingClock Clock;
    RecordingWindow Window{Clock};
    CounterRun Runner{Settings, Log, Window, [this] { return Clock.Now += Clock.Step; }};

    Fixture(std::int32_t side, std::int32_t k, std::int64_t logLineLimit = PlacementLog::MostLines)
        : Log(logLineLimit)
    {
        Settings.SetSide(side);
        Settings.SetTreasureCount(k);
    }

    // The number line of the last entry in the log, of entries of `lines` lines.
    std::string LastEntryNumberLine(std::int64_t lines) const
    {
        return Log.Line(Log.LineCount() - lines);
    }
};

// One at a time the grid and the log are brought up to date before each box;
// the count follows the last log lines, and then the run ends.
TEST(CounterRun, BoxesComeAfterTheLogAndTheGridAndTheCountAfterTheLastBox)
{
    Fixture f(2, 1);
    const auto result = f.Runner.Run(true, 0);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->End, EnumerationEnd::Finished);
    EXPECT_EQ(result->PlacementCount, 4);
    const Lines calls{
        "started 10",
        "log",
        "field",
        "box Вариант: 1 [stop]",
        "log",
        "field",
        "box Вариант: 2 [stop]",
        "log",
        "field",
        "box Вариант: 3 [stop]",
        "log",
        "field",
        "box Вариант: 4 [stop]",
        "log",
        "box Все варианты: 4",
        "log",
        "count 4",
        "ended",
    };
    EXPECT_EQ(f.Window.Calls, calls);
    EXPECT_EQ(f.Log.LineCount(), 23);
    EXPECT_FALSE(f.Runner.Running());

    // Without boxes: none at all, the same log, the same count.
    Fixture quiet(2, 1);
    quiet.Runner.Run(false, 0);
    EXPECT_TRUE(quiet.Window.Only("box").empty());
    EXPECT_EQ(quiet.Window.Only("count"), Lines{"count 4"});
    EXPECT_EQ(quiet.Log.LineCount(), 23);
}

// The window closing while a box is up: the run ends there, with the entries
// before that placement logged, no box after it and no count.
TEST(CounterRun, StopWhileABoxIsUpEndsTheRunThere)
{
    Fixture f(2, 1);
    f.Window.OnBox = [&f](const std::string &text) {
        if (text == "Вариант: 2")
            f.Runner.Stop();
        return BoxAnswer::Ok;
    };
    const auto result = f.Runner.Run(true, 0);
    EXPECT_EQ(result->End, EnumerationEnd::Stopped);
    EXPECT_EQ(result->PlacementCount, 2);
    EXPECT_EQ(f.Window.Only("box"), (Lines{"box Вариант: 1 [stop]", "box Вариант: 2 [stop]"}));
    EXPECT_TRUE(f.Window.Only("count").empty());
    EXPECT_EQ(f.Window.Calls.back(), "ended");
    EXPECT_EQ(f.Log.LineCount(), 5);

    // A stop outside a run changes nothing of the next one.
    f.Runner.Stop();
    f.Window.OnBox = nullptr;
    EXPECT_EQ(f.Runner.Run(true, 0)->End, EnumerationEnd::Finished);
}

// Cancel in the progress, handled at the window's third chance at its events:
// the run stops at that very progress step, with the placement the progress
// showed as the last one logged, and shows nothing more but its end.
TEST(CounterRun, StopInAProgressStepEndsTheRunAtThatStep)
{
    Fixture f(12, 72);
    f.Runner.SetProgressDelay(0);
    f.Clock.Step = 10;
    f.Window.OnEvents = [&f] {
        if (f.Window.EventsAt.size() == 3)
            f.Runner.Stop();
    };
    const auto result = f.Runner.Run(false, 0);

    EXPECT_EQ(result->End, EnumerationEnd::Stopped);
    ASSERT_EQ(f.Window.EventsAt.size(), 3U);
    ASSERT_EQ(f.Window.Progresses.size(), 3U);
    const std::int64_t shown = f.Window.Progresses.back().Done;
    EXPECT_EQ(result->PlacementCount, shown);
    // Every placement so far has a treasure in cell 0: 12 rows and 3 more lines.
    EXPECT_EQ(f.Log.LineCount(), shown * 15);
    EXPECT_EQ(f.LastEntryNumberLine(15), NumberLine(shown));
    const Lines lastCalls(f.Window.Calls.end() - 3, f.Window.Calls.end());
    EXPECT_EQ(lastCalls, (Lines{"events", "log", "ended"}));
    EXPECT_EQ(f.Window.Progresses.front().Total.str(),
              "1480212998448786189993816895482588794876100");
}

// The progress shows once the run has taken its delay, the window gets its
// events at most every EventsIntervalMs, the grid at most once a frame, and the
// progress counts up to the run's exact total.
TEST(CounterRun, ProgressEventsAndGridKeepTheirPace)
{
    Fixture f(5, 12);
    f.Clock.Step = 7;
    constexpr std::int64_t FrameMs = 100;
    const auto result = f.Runner.Run(false, FrameMs);
    EXPECT_EQ(result->End, EnumerationEnd::Finished);
    EXPECT_EQ(result->PlacementCount, 5'200'300);

    const auto &events = f.Window.EventsAt;
    ASSERT_GE(events.size(), 10U);
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_GE(events[i] - events[i - 1], CounterRun::EventsIntervalMs) << "events " << i;
    // The grid within the run, its last showing at the end excepted.
    const std::vector<std::int64_t> fieldAt(f.Window.FieldAt.begin(), f.Window.FieldAt.end() - 1);
    ASSERT_GE(fieldAt.size(), 3U);
    for (std::size_t i = 2; i < fieldAt.size(); ++i)
        EXPECT_GE(fieldAt[i] - fieldAt[i - 1], FrameMs) << "field " << i;

    const auto &progresses = f.Window.Progresses;
    ASSERT_FALSE(progresses.empty());
    EXPECT_GE(progresses.front().ElapsedMs, CounterRun::ProgressDelayMs);
    EXPECT_LT(progresses.front().ElapsedMs,
              CounterRun::ProgressDelayMs + 2 * CounterRun::EventsIntervalMs);
    for (std::size_t i = 1; i < progresses.size(); ++i)
        EXPECT_GT(progresses[i].Done, progresses[i - 1].Done);
    EXPECT_EQ(progresses.back().Total, 5'200'300);
    EXPECT_EQ(f.Window.Only("count"), Lines{"count 5200300"});
}

// "Разместить клады" handled while a run is going (from a box or a progress
// step) starts nothing; the run going is not disturbed.
TEST(CounterRun, ARunAskedForInsideARunIsRefused)
{
    Fixture f(2, 1);
    std::vector<bool> refused;
    f.Window.OnBox = [&](const std::string &) {
        refused.push_back(f.Runner.Running() && !f.Runner.Run(true, 0).has_value());
        return BoxAnswer::Ok;
    };
    const auto result = f.Runner.Run(true, 0);
    EXPECT_EQ(result->End, EnumerationEnd::Finished);
    EXPECT_EQ(refused, std::vector<bool>(5, true));
    EXPECT_EQ(f.Window.Only("started").size(), 1U);
    EXPECT_EQ(f.Log.LineCount(), 23);
}

// A log that fills ends the run with one error box and no count.
TEST(CounterRun, AFullLogShowsOneErrorBoxAndNoCount)
{
    Fixture f(2, 1, 11);
    const auto result = f.Runner.Run(false, 0);
    EXPECT_EQ(result->End, EnumerationEnd::Failed);
    EXPECT_EQ(f.Window.Only("box"),
              Lines{"box В журнале нет места для варианта 3: перебор прерван."});
    EXPECT_TRUE(f.Window.Only("count").empty());
    EXPECT_EQ(f.Window.Calls.back(), "ended");
}

}  // namespace
}  // namespace placecount::test
