// One run of "Разместить клады", driven by the event loop: Start sets it off and
// returns, and the run goes on as the window hands it its turns. With one
// placement at a time it shows a box per placement and goes on at each answer
// (AnswerBox); without, its RangeWorkers step placement cursors through ranges
// of the placement numbers while the window's frame timer calls Step, which
// takes the finished ranges into the log in order and shows the log, the grid and
// the progress at most once a frame. It decides what the window shows of the
// run and when, through RunView. Standard C++ only; the time comes from a clock
// given to it.
#pragma once

#include "counter.h"
#include "placement_cursor.h"
#include "placement_log.h"
#include "range_workers.h"
#include "run_view.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace placecount {

enum class EnumerationEnd { Finished, Stopped, Failed };

struct EnumerationResult {
    EnumerationEnd End;
    // Finished: the placements, C(cells, k). Stopped: the placement of the box
    // up, or the last one logged without boxes. Failed: the placement refused.
    std::int64_t PlacementCount;
    bool Boxes;              // one placement at a time, with a box for each
    std::int64_t ElapsedMs;  // from its start to its end, by the run's clock
};

class CounterRun {
public:
    // A run without boxes shows its progress once it has taken this long.
    static constexpr std::int64_t ProgressDelayMs = 300;
    // The environment variable that limits the worker threads of a run.
    static constexpr char WorkersVariable[] = "PLACECOUNT_THREADS";

    // Milliseconds since any fixed moment, never going back.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t SteadyMilliseconds();
    // Called from a worker thread once the workers of a run have all stopped:
    // the window then takes the run's last Step soon, not at its next frame.
    using Wake = RangeWorkers::Wake;

    // The workers a run uses: the whole number in `setting` (the value of
    // WorkersVariable, null when unset) from 1 to MostWorkers, else one per
    // core, `cores` as the standard library counts them (0 for unknown: 1).
    static constexpr int MostWorkers = 256;
    static int WorkerCountFor(const char *setting, unsigned cores);

    // counter, log and view must outlive the run.
    CounterRun(Counter &counter, PlacementLog &log, RunView &view,
               Clock clock = &CounterRun::SteadyMilliseconds, Wake wake = {});
    // Ends a run still going without showing anything: its workers stop.
    ~CounterRun();
    CounterRun(const CounterRun &) = delete;
    CounterRun &operator=(const CounterRun &) = delete;

    // Runs without boxes that take longer than this show their progress, once
    // they have logged a placement.
    void SetProgressDelay(std::int64_t ms) { progressDelayMs_ = ms; }
    // Worker threads of the next runs without boxes, 1 to MostWorkers.
    void SetWorkerCount(int workers);
    int WorkerCount() const { return workerCount_; }

    // Clears Field and starts a run of the counter's current field and
    // treasure count into the log: with a box for each placement when
    // oneAtATime, else on the workers, showing the log, the grid and the
    // progress no oftener than once a frameIntervalMs. False, starting
    // nothing, while a run is going.
    bool Start(bool oneAtATime, std::int64_t frameIntervalMs);
    // A turn of a run without boxes, from the window's frame timer or after a
    // Wake: takes the ranges the workers finished into the log in order, and,
    // a frame after the last showing or once the workers are done, shows the
    // log, the grid at the last placement logged and the progress; ends the
    // run after its last placement, or at a full log with its error box.
    // Nothing otherwise.
    void Step();
    // The box last shown was closed: Stop only by "Остановить". The run goes
    // on: the next box, the final box, or its end. Nothing when no box is up.
    void AnswerBox(BoxAnswer answer);
    // Ends the run going at once: with the log as last shown (without boxes)
    // or as it was before the box up; no box after it. A run whose final box
    // is up counts as finished. Nothing when no run is going.
    void Stop();

    bool Running() const { return phase_ != Phase::Idle; }
    // How the last run ended; nullopt before the first has ended.
    const std::optional<EnumerationResult> &LastResult() const { return result_; }
    // The sum of PlacementCursor::Checksum over the ranges the last run logged.
    std::uint64_t Checksum() const { return checksum_; }

private:
    enum class Phase { Idle, PlacementBox, FinalBox, ErrorBox, Workers };

    // Appends placements first..first + count - 1; false, with the run failed,
    // when the log takes fewer.
    bool Append(std::int64_t first, std::int64_t count);
    void ShowPlacementBox();
    // Field shows placement `number`.
    void MarkPlacement(std::int64_t number);
    void Fail(std::int64_t number, const CoreText &text);
    void End(EnumerationEnd end, std::int64_t count);
    // Shows the log and, when Field has changed, the grid.
    void Flush();

    Counter &counter_;
    PlacementLog &log_;
    RunView &view_;
    Clock clock_;
    Wake wake_;
    std::int64_t progressDelayMs_ = ProgressDelayMs;
    int workerCount_ = 1;

    // The run going, or the last one.
    Phase phase_ = Phase::Idle;
    std::optional<EnumerationResult> result_;
    BigInt total_;
    // The last number the run can give: C(cells, k), or INT64_MAX below a larger count.
    std::int64_t lastNumber_ = 0;
    std::int64_t frameIntervalMs_ = 0;
    bool boxes_ = false;
    std::int64_t startMs_ = 0;
    // Since startMs_.
    std::int64_t lastShownMs_ = 0;
    bool fieldChanged_ = false;
    std::uint64_t checksum_ = 0;
    // One at a time: the placement of the box up; a failure: the placement refused.
    std::optional<PlacementCursor> cursor_;
    std::int64_t failedAt_ = 0;
    // Without boxes: the placements logged (1 to logged_) and the workers,
    // who hand on their ranges in order from 1.
    std::int64_t logged_ = 0;
    RangeWorkers workers_;
};

}  // namespace placecount
