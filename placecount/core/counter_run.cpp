#include "counter_run.h"

#include <chrono>
#include <utility>

namespace placecount {

std::int64_t CounterRun::SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CounterRun::CounterRun(Counter &counter, PlacementLog &log, RunView &view, Clock clock)
    : counter_(counter), log_(log), view_(view), clock_(std::move(clock))
{}

std::optional<EnumerationResult> CounterRun::Run(bool oneAtATime, std::int64_t frameIntervalMs)
{
    if (running_)
        return std::nullopt;
    running_ = true;
    stopRequested_ = false;
    oneAtATime_ = oneAtATime;
    frameIntervalMs_ = frameIntervalMs;
    total_ = counter_.PlacementTotal();
    startMs_ = clock_();
    lastEventsMs_ = 0;
    lastFieldMs_ = 0;
    // The run starts from a cleared Field, which the grid is to show.
    fieldChanged_ = true;
    view_.ShowRunStarted(counter_.WidestRunLine());

    const EnumerationResult result = counter_.Enumerate(*this);
    Flush();
    if (result.End == EnumerationEnd::Finished)
        view_.ShowCount(result.PlacementCount);
    view_.ShowRunEnded();
    running_ = false;
    return result;
}

void CounterRun::Stop()
{
    if (running_)
        stopRequested_ = true;
}

std::int64_t CounterRun::AppendPlacements(const PlacementRun &run)
{
    return log_.Append(run);
}

void CounterRun::RepaintField()
{
    // Called for every placement with boxes: only noted here, and shown before
    // the window next shows a box or handles its events.
    fieldChanged_ = true;
}

bool CounterRun::OneAtATime() const
{
    return oneAtATime_;
}

BoxAnswer CounterRun::ShowModalBox(const std::string &text, bool offerStop)
{
    Flush();
    const BoxAnswer answer = view_.ShowBox(text, offerStop);
    // A Stop while the box was up (the window closed) ends the run as
    // "Остановить" would.
    return stopRequested_ ? BoxAnswer::Stop : answer;
}

void CounterRun::ShowError(const std::string &text)
{
    Flush();
    view_.ShowBox(text, false);
}

bool CounterRun::KeepGoing(std::int64_t done)
{
    if (stopRequested_)
        return false;
    const std::int64_t now = clock_() - startMs_;
    if (now - lastEventsMs_ < EventsIntervalMs)
        return true;
    lastEventsMs_ = now;
    if (now >= progressDelayMs_)
        view_.ShowProgress(done, total_, now);
    // The grid follows the run no faster than the screen can show it.
    if (now - lastFieldMs_ >= frameIntervalMs_) {
        lastFieldMs_ = now;
        Flush();
    } else {
        view_.ShowLog();
    }
    view_.HandleEvents();
    return !stopRequested_;
}

void CounterRun::Flush()
{
    view_.ShowLog();
    if (fieldChanged_) {
        view_.ShowField();
        fieldChanged_ = false;
    }
}

}  // namespace placecount
