// One run of "Разместить клады". It enumerates the counter's current field and
// treasure count into the log, is the enumerator's view, and decides what the
// window shows of the run and when: the boxes, the log and the grid, the
// progress of a long run and the count at its end. The window maps its events
// to Run and Stop and shows what the run reports through RunView. Standard C++
// only; the time comes from a clock given to it.
#pragma once

#include "counter.h"
#include "placement_log.h"
#include "placement_view.h"
#include "run_view.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace placecount {

class CounterRun : private PlacementView {
public:
    // A run without boxes shows its progress once it has taken this long...
    static constexpr std::int64_t ProgressDelayMs = 300;
    // ...and lets the window handle its events at about this pace, showing the
    // grid then too, but never more often than once a frame.
    static constexpr std::int64_t EventsIntervalMs = 40;

    // Milliseconds since any fixed moment, never going back.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t SteadyMilliseconds();

    // counter, log and view must outlive the run.
    CounterRun(Counter &counter, PlacementLog &log, RunView &view,
               Clock clock = &CounterRun::SteadyMilliseconds);

    // Runs without boxes that take longer than this show their progress.
    void SetProgressDelay(std::int64_t ms) { progressDelayMs_ = ms; }

    // Clears Field and enumerates the counter's current run into the log: with a
    // box for each placement when oneAtATime, else with the progress, the log
    // and the grid shown as the run goes, the grid at most once a
    // frameIntervalMs. Returns once the run has ended: at its last placement
    // (the view has then shown the count), at "Остановить", by Stop, or at a
    // full log (after the error box). While a run is going, as when called
    // from inside one of the view's calls, it does nothing and gives nullopt.
    std::optional<EnumerationResult> Run(bool oneAtATime, std::int64_t frameIntervalMs);
    // Ends the run going at its next box or progress step, or at the one it is
    // in, and no box is shown after it; nothing when no run is going.
    void Stop();
    bool Running() const { return running_; }

private:
    std::int64_t AppendPlacements(const PlacementRun &run) override;
    void RepaintField() override;
    bool OneAtATime() const override;
    BoxAnswer ShowModalBox(const std::string &text, bool offerStop) override;
    bool KeepGoing(std::int64_t done) override;
    void ShowError(const std::string &text) override;

    // Shows the log and, when Field has changed, the grid.
    void Flush();

    Counter &counter_;
    PlacementLog &log_;
    RunView &view_;
    Clock clock_;
    std::int64_t progressDelayMs_ = ProgressDelayMs;

    // The run going, or the last one.
    bool running_ = false;
    bool stopRequested_ = false;
    bool oneAtATime_ = false;
    bool fieldChanged_ = false;
    BigInt total_;
    std::int64_t frameIntervalMs_ = 0;
    std::int64_t startMs_ = 0;
    // Since startMs_.
    std::int64_t lastEventsMs_ = 0;
    std::int64_t lastFieldMs_ = 0;
};

}  // namespace placecount
