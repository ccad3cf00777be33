// A run of the counter against a recording window and a clock that the test
// moves, driven as the event loop drives it: boxes answered one by one, the
// workers' ranges taken in by Step. What it shows and in which order, what a
// split over several workers logs, when a stop takes effect, the pace of its
// showings, and a run asked for inside a run.
#include "counter_run.h"
#include "log_entry.h"
#include "placement_number.h"
#include "run_driver.h"
#include "text_marking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace placecount::test {
namespace {

// One at a time the grid and the log are brought up to date before each box;
// the count follows the last log lines, and then the run ends.
TEST(CounterRun, BoxesComeAfterTheLogAndTheGridAndTheCountAfterTheLastBox)
{
    RunFixture f(2, 1);
    ASSERT_TRUE(f.Runner.Start(true, 0));
    f.Drive();
    ASSERT_TRUE(f.Runner.LastResult().has_value());
    EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Finished);
    EXPECT_EQ(f.Runner.LastResult()->PlacementCount, 4);
    EXPECT_TRUE(f.Runner.LastResult()->Boxes);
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
    RunFixture quiet(2, 1);
    ASSERT_TRUE(quiet.Runner.Start(false, 0));
    quiet.Drive();
    EXPECT_TRUE(quiet.Window.Only("box").empty());
    EXPECT_EQ(quiet.Window.Only("count"), Lines{"count 4"});
    EXPECT_EQ(quiet.LogLines(), f.LogLines());
    EXPECT_FALSE(quiet.Runner.LastResult()->Boxes);
}

// The window closing while a box is up: the run ends there, with the entries
// before that placement logged, no box after it and no count; "Остановить"
// does the same.
TEST(CounterRun, StopWhileABoxIsUpEndsTheRunThere)
{
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "Остановить" : "Stop");
        RunFixture f(2, 1);
        ASSERT_TRUE(f.Runner.Start(true, 0));
        f.Drive([&f, byButton](const std::string &text) {
            if (text != "Вариант: 2")
                return BoxAnswer::Ok;
            if (byButton)
                return BoxAnswer::Stop;
            f.Runner.Stop();
            return BoxAnswer::Ok;  // the box's own answer, after the end, changes nothing
        });
        EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Stopped);
        EXPECT_EQ(f.Runner.LastResult()->PlacementCount, 2);
        EXPECT_EQ(f.Window.Only("box"), (Lines{"box Вариант: 1 [stop]", "box Вариант: 2 [stop]"}));
        EXPECT_TRUE(f.Window.Only("count").empty());
        EXPECT_EQ(f.Window.Calls.back(), "ended");
        EXPECT_EQ(f.Log.LineCount(), 5);
        EXPECT_EQ(FieldPicture(f.Settings.State(), 3, 3), (Lines{".X-", "..-", "---"}));

        // A stop or an answer outside a run changes nothing of the next one.
        f.Runner.Stop();
        f.Runner.AnswerBox(BoxAnswer::Stop);
        ASSERT_TRUE(f.Runner.Start(true, 0));
        f.Drive();
        EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Finished);
    }
}

// The window closing while the final box or the error box is up: the run
// ends as if the box were answered, finished with its count or failed.
TEST(CounterRun, StopAtTheLastBoxEndsTheRunAsItsAnswer)
{
    const struct {
        std::int64_t LogLines;
        std::string Box;
        EnumerationEnd End;
        std::int64_t Count;
        Lines Counts;
    } cases[] = {
        {PlacementLog::MostLines, "Все варианты: 4", EnumerationEnd::Finished, 4, {"count 4"}},
        {11, "В журнале нет места для варианта 3: перебор прерван.", EnumerationEnd::Failed, 3, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Box);
        RunFixture f(2, 1, c.LogLines);
        ASSERT_TRUE(f.Runner.Start(true, 0));
        f.Drive([&f, &c](const std::string &text) {
            if (text == c.Box)
                f.Runner.Stop();
            return BoxAnswer::Ok;
        });
        EXPECT_EQ(f.Runner.LastResult()->End, c.End);
        EXPECT_EQ(f.Runner.LastResult()->PlacementCount, c.Count);
        EXPECT_EQ(f.Window.Only("box").back(), "box " + c.Box);
        EXPECT_EQ(f.Window.Only("count"), c.Counts);
        EXPECT_EQ(f.Window.Calls.back(), "ended");
    }
}

// A run split over 1, 2 and 7 workers logs, line for line, what the run one
// box at a time logs (one placement after another on one core), ends with
// the last placement on the grid and the same count, and its workers visited
// every placement: the same checksum.
TEST(CounterRun, ASplitOverWorkersLogsWhatOneCoreLogs)
{
    const struct {
        std::int32_t Side;
        std::int32_t K;
    } fields[] = {{2, 1}, {2, 2}, {3, 2}, {3, 4}, {4, 8}, {5, 3}, {9, 2}, {12, 2}};
    for (const auto &[side, k] : fields) {
        RunFixture one(side, k);
        ASSERT_TRUE(one.Runner.Start(true, 0));
        one.Drive();
        const Lines lines = one.LogLines();
        const std::int64_t count = one.Runner.LastResult()->PlacementCount;
        ASSERT_EQ(count, one.Settings.PlacementTotal());
        for (const int workers : {1, 2, 7}) {
            SCOPED_TRACE(std::to_string(side) + " x " + std::to_string(side) + " with "
                         + std::to_string(k) + " on " + std::to_string(workers) + " workers");
            RunFixture f(side, k);
            f.Runner.SetWorkerCount(workers);
            ASSERT_TRUE(f.Runner.Start(false, 0));
            f.Drive();
            EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Finished);
            EXPECT_EQ(f.Window.Only("count"), Lines{"count " + std::to_string(count)});
            EXPECT_EQ(f.LogLines(), lines);
            EXPECT_EQ(f.Log.RunCount(), 1U);
            EXPECT_EQ(FieldPicture(f.Settings.State()), FieldPicture(one.Settings.State()));
            EXPECT_EQ(f.Runner.Checksum(), one.Runner.Checksum());
            EXPECT_GE(f.Wakes.load(), 1);
        }
    }
}

// Cancel in the middle of a long run on two workers: the run stops at once,
// its log is the prefix of the whole run that the last progress showed, in
// one record, and the grid shows that prefix's last placement.
TEST(CounterRun, AStopInTheMiddleLeavesTheShownPrefix)
{
    RunFixture f(6, 18);
    f.Runner.SetWorkerCount(2);
    f.Runner.SetProgressDelay(0);
    ASSERT_TRUE(f.Runner.Start(false, 0));
    f.Drive({}, 10,
            [&f] { return f.Window.Progresses.empty() || f.Window.Progresses.back().Done == 0; });

    ASSERT_FALSE(f.Window.Progresses.empty());
    const std::int64_t shown = f.Window.Progresses.back().Done;
    EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Stopped);
    EXPECT_EQ(f.Runner.LastResult()->PlacementCount, shown);
    EXPECT_EQ(f.Log.RunCount(), 1U);
    // Entries 1 to C(35, 17) have a treasure in cell 0: 6 rows and 3 more lines.
    ASSERT_LT(shown, 2'333'606'220);
    EXPECT_EQ(f.Log.LineCount(), shown * 9);
    EXPECT_EQ(f.Log.Line(0).Written(), "Вариант: 1");
    EXPECT_EQ(f.Log.Line(f.Log.LineCount() - 9).Written(), NumberLine(shown).Written());
    std::vector<std::int32_t> last(18);
    ASSERT_TRUE(PlacementAt(36, shown, last));
    CounterState expected = FieldOfSide(6);
    for (std::int32_t p = 0; p < 36; ++p)
        MarkAt(expected.Field, p % 6, p / 6) =
            std::count(last.begin(), last.end(), p) ? CellTreasure : CellFree;
    EXPECT_EQ(FieldPicture(f.Settings.State()), FieldPicture(expected));
    EXPECT_TRUE(f.Window.Only("count").empty());
    EXPECT_EQ(f.Window.Calls.back(), "ended");
}

// The progress shows once the run has taken its delay; the log, the grid and
// the progress show at most once a frame, the progress counting up to the
// run's exact total.
TEST(CounterRun, ShowingsKeepTheFramePace)
{
    RunFixture f(6, 18);
    f.Runner.SetWorkerCount(2);
    constexpr std::int64_t FrameMs = 100;
    ASSERT_TRUE(f.Runner.Start(false, FrameMs));
    f.Drive({}, 7, [&f] { return f.Window.Progresses.size() < 4; });

    const auto &shown = f.Window.ShownAt;
    ASSERT_GE(shown.size(), 5U);
    // The last showing is the stop's.
    for (std::size_t i = 1; i + 1 < shown.size(); ++i)
        EXPECT_GE(shown[i] - shown[i - 1], FrameMs) << "showing " << i;
    const auto &progresses = f.Window.Progresses;
    ASSERT_EQ(progresses.size(), 4U);
    // Not before its delay; how soon after it depends on when the workers hand
    // back their first range, which the test's clock does not rule.
    EXPECT_GE(progresses.front().ElapsedMs, CounterRun::ProgressDelayMs);
    for (std::size_t i = 1; i < progresses.size(); ++i)
        EXPECT_GE(progresses[i].Done, progresses[i - 1].Done);
    EXPECT_EQ(progresses.back().Total, 9'075'135'300);
    // The run's time is its own clock's, from its start to its stop.
    EXPECT_EQ(f.Runner.LastResult()->ElapsedMs, f.Now - 1000);
}

// "Разместить клады" while a run is going, with a box up or on the workers,
// starts nothing; the run going is not disturbed.
TEST(CounterRun, ARunAskedForInsideARunIsRefused)
{
    for (const bool oneAtATime : {true, false}) {
        RunFixture f(2, 1);
        ASSERT_TRUE(f.Runner.Start(oneAtATime, 0));
        std::vector<bool> refused;
        f.Drive({}, 0, [&] {
            refused.push_back(!f.Runner.Start(true, 0) && !f.Runner.Start(false, 0));
            return true;
        });
        EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Finished);
        EXPECT_FALSE(refused.empty());
        EXPECT_EQ(std::count(refused.begin(), refused.end(), false), 0);
        EXPECT_EQ(f.Window.Only("started").size(), 1U);
        EXPECT_EQ(f.Log.LineCount(), 23);
    }
}

// A log that fills ends the run with one error box, the refused placement on
// the grid and no count; the run ends when the box is answered.
TEST(CounterRun, AFullLogShowsOneErrorBoxAndNoCount)
{
    for (const bool oneAtATime : {true, false}) {
        RunFixture f(2, 1, 11);
        ASSERT_TRUE(f.Runner.Start(oneAtATime, 0));
        f.Drive();
        EXPECT_EQ(f.Runner.LastResult()->End, EnumerationEnd::Failed);
        EXPECT_EQ(f.Runner.LastResult()->PlacementCount, 3);
        const Lines boxes = f.Window.Only("box");
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), "box В журнале нет места для варианта 3: перебор прерван.");
        EXPECT_EQ(
            Marking(f.Window.Boxes.back()),
            "{placecount::Enumerator|В журнале нет места для варианта %1: перебор прерван.|3}");
        EXPECT_EQ(boxes.size(), oneAtATime ? 4U : 1U);
        EXPECT_EQ(f.Log.LineCount(), 11);
        EXPECT_EQ(FieldPicture(f.Settings.State(), 3, 3), (Lines{"..-", "X.-", "---"}));
        EXPECT_TRUE(f.Window.Only("count").empty());
        EXPECT_EQ(f.Window.Calls.back(), "ended");
    }
}

// PLACECOUNT_THREADS: a whole number from 1 to MostWorkers, else one worker per core.
TEST(CounterRun, WorkerCountFromTheEnvironment)
{
    const struct {
        const char *Setting;
        unsigned Cores;
        int Workers;
    } cases[] = {{nullptr, 4, 4}, {"2", 4, 2},   {"1", 16, 1},    {"9", 2, 9}, {"256", 2, 256},
                 {"257", 2, 2},   {"0", 4, 4},   {"-1", 4, 4},    {"", 4, 4},  {"2x", 4, 4},
                 {" 2", 4, 4},    {"abc", 3, 3}, {nullptr, 0, 1}, {"3", 0, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(CounterRun::WorkerCountFor(c.Setting, c.Cores), c.Workers)
            << (c.Setting ? c.Setting : "unset") << ", " << c.Cores << " cores";
}

}  // namespace
}  // namespace placecount::test
