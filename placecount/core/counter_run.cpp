/*
 * Drives a run as a state machine on phase_: Start leaves it either with a box up or with the
 * workers going, AnswerBox and Step carry it on, and it returns to Idle only through End. Both
 * ways log through Append, which alone advances logged_, and both report trouble through Fail, so
 * a failed run still counts as running until its error box is answered. The workers are handed
 * neither the log nor the view; Step moves their results into both on the caller's thread.
 */
#include "counter_run.h"

#include "core_text.h"
#include "log_entry.h"
#include "placement_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <utility>

namespace placecount {

namespace {

// The context of the run's texts for their translations.
constexpr const char *Context = "placecount::Enumerator";

CoreText NumbersBeyond64Bits()
{
    return {
        {Marked(Context, PLACECOUNT_TEXT("placecount::Enumerator",
                                         "Номера вариантов вышли за 64 бита: перебор прерван."))}};
}
constexpr std::int64_t LastNumber = std::numeric_limits<std::int64_t>::max();

}  // namespace

std::int64_t CounterRun::SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int CounterRun::WorkerCountFor(const char *setting, unsigned cores)
{
    // The whole string must be a number in range: "8" gives 8, while "8x", "0" and "300" fall back
    // to the cores, where 0 becomes 1 and 1000 becomes 256.
    if (setting != nullptr) {
        int workers = 0;
        const char *end = setting + std::strlen(setting);
        const auto [at, error] = std::from_chars(setting, end, workers);
        if (error == std::errc() && at == end && workers >= 1 && workers <= MostWorkers)
            return workers;
    }
    return static_cast<int>(std::clamp(cores, 1U, static_cast<unsigned>(MostWorkers)));
}

CounterRun::CounterRun(Counter &counter, PlacementLog &log, RunView &view, Clock clock, Wake wake)
    : counter_(counter), log_(log), view_(view), clock_(std::move(clock)), wake_(std::move(wake)),
      workerCount_(WorkerCountFor(nullptr, RangeWorkers::CoreCount()))
{}

CounterRun::~CounterRun()
{
    workers_.Stop();
}

void CounterRun::SetWorkerCount(int workers)
{
    workerCount_ = std::clamp(workers, 1, MostWorkers);
}

bool CounterRun::Start(bool oneAtATime, std::int64_t frameIntervalMs)
{
    if (Running())
        return false;
    total_ = counter_.PlacementTotal();
    // Compared before it is converted, as the total may not fit: C(144, 72) has 43 digits. A 2 x 2
    // field with one treasure simply gives 4.
    lastNumber_ = total_ > LastNumber ? LastNumber : total_.convert_to<std::int64_t>();
    frameIntervalMs_ = frameIntervalMs;
    boxes_ = oneAtATime;
    startMs_ = clock_();
    lastShownMs_ = 0;
    checksum_ = 0;
    logged_ = 0;
    failedAt_ = 0;
    cursor_.reset();
    counter_.ClearField();
    // The run starts from a cleared Field, which the grid is to show.
    fieldChanged_ = true;
    view_.ShowRunStarted(counter_.WidestRunLine());
    if (oneAtATime) {
        cursor_.emplace(counter_.CellCount(), counter_.TreasureCount(), 1);
        ShowPlacementBox();
    } else {
        phase_ = Phase::Workers;
        workers_.Start(counter_.CellCount(), counter_.TreasureCount(), lastNumber_, workerCount_,
                       wake_);
    }
    return true;
}

void CounterRun::Step()
{
    if (phase_ != Phase::Workers)
        return;
    // Read before the ranges are taken: once no worker works, every range
    // they finished is among them.
    const bool workersDone = workers_.Done();
    const std::int64_t now = clock_() - startMs_;
    // With a frame of 16 ms, a call at 10 ms leaves the ranges waiting and one at 16 ms takes
    // them; finished workers skip the wait, so the end of the run is not held back.
    if (!workersDone && now - lastShownMs_ < frameIntervalMs_)
        return;
    lastShownMs_ = now;

    // The log takes the ranges in order, so that it reads as one core's.
    const std::int64_t loggedBefore = logged_;
    while (const std::optional<RangeWorkers::Range> range = workers_.TakeNext()) {
        // On false, Fail has already put up the error box, so nothing more may be taken or shown
        // here.
        if (!Append(range->FirstNumber, range->Count))
            return;
        checksum_ += range->Checksum;
    }
    if (logged_ != loggedBefore)
        MarkPlacement(logged_);
    Flush();
    // The progress comes with the first placements logged, which its Cancel
    // would keep.
    if (now >= progressDelayMs_ && logged_ > 0)
        view_.ShowProgress(logged_, total_, now);
    if (logged_ == lastNumber_) {
        // Even with every 64-bit number logged, a larger total means placements remain, so the run
        // ends as failed, not finished.
        if (total_ > lastNumber_)
            Fail(lastNumber_, NumbersBeyond64Bits());
        else
            End(EnumerationEnd::Finished, logged_);
    }
}

bool CounterRun::Append(std::int64_t first, std::int64_t count)
{
    const std::int32_t side = counter_.Side();
    const std::int64_t taken =
        log_.Append(PlacementRun{side, side, counter_.TreasureCount(), first, count});
    // A log that takes 20 of the 50 placements from 101 leaves logged_ at 120 and 121 as the
    // refused one; taking none leaves first - 1.
    logged_ = first + taken - 1;
    if (taken == count)
        return true;
    Fail(first + taken,
         {{Marked(Context,
                  PLACECOUNT_TEXT("placecount::Enumerator",
                                  "В журнале нет места для варианта %1: перебор прерван."),
                  {std::to_string(first + taken)})}});
    return false;
}

void CounterRun::AnswerBox(BoxAnswer answer)
{
    switch (phase_) {
    case Phase::PlacementBox: {
        // The placement in the box is logged only once the box is accepted; Stop leaves it out,
        // though its number becomes the result's count.
        const std::int64_t number = cursor_->Number();
        if (answer == BoxAnswer::Stop) {
            End(EnumerationEnd::Stopped, number);
            return;
        }
        if (!Append(number, 1))
            return;
        checksum_ += PlacementCursor::PlacementSum(counter_.CellCount(), cursor_->Treasures());
        if (number < lastNumber_) {
            cursor_->Next();
            ShowPlacementBox();
        } else if (total_ > lastNumber_) {
            Fail(number, NumbersBeyond64Bits());
        } else {
            phase_ = Phase::FinalBox;
            Flush();
            view_.ShowBox(
                {{Marked(Context, PLACECOUNT_TEXT("placecount::Enumerator", "Все варианты: ")),
                  std::to_string(number)}},
                false);
        }
        return;
    }
    case Phase::FinalBox:
        End(EnumerationEnd::Finished, cursor_->Number());
        return;
    case Phase::ErrorBox:
        End(EnumerationEnd::Failed, failedAt_);
        return;
    case Phase::Idle:
    case Phase::Workers:
        return;
    }
}

// A run waiting on its final or error box ends as Finished or Failed, not Stopped. With workers,
// ranges that they finished but Step has not taken are dropped, so the count matches the log.
void CounterRun::Stop()
{
    switch (phase_) {
    case Phase::PlacementBox:
        End(EnumerationEnd::Stopped, cursor_->Number());
        return;
    case Phase::FinalBox:
    case Phase::ErrorBox:
        // The run is over but for the box's answer.
        AnswerBox(BoxAnswer::Ok);
        return;
    case Phase::Workers:
        End(EnumerationEnd::Stopped, logged_);
        return;
    case Phase::Idle:
        return;
    }
}

void CounterRun::ShowPlacementBox()
{
    phase_ = Phase::PlacementBox;
    counter_.MarkPlacement(cursor_->Treasures());
    fieldChanged_ = true;
    Flush();
    view_.ShowBox(NumberLine(cursor_->Number()), true);
}

void CounterRun::MarkPlacement(std::int64_t number)
{
    std::array<std::int32_t, MaxCellCount> cells{};
    const std::span<std::int32_t> treasures(cells.data(),
                                            static_cast<std::size_t>(counter_.TreasureCount()));
    // If the number gives no placement, Field and its flag stay as they were.
    if (PlacementAt(counter_.CellCount(), number, treasures)) {
        counter_.MarkPlacement(treasures);
        fieldChanged_ = true;
    }
}

void CounterRun::Fail(std::int64_t number, const CoreText &text)
{
    workers_.Stop();
    // Tested before phase_ changes below: with boxes, Field already shows the placement in
    // question, while a run on workers still has to mark it.
    if (phase_ == Phase::Workers)
        MarkPlacement(number);
    phase_ = Phase::ErrorBox;
    failedAt_ = number;
    Flush();
    view_.ShowBox(text, false);
}

void CounterRun::End(EnumerationEnd end, std::int64_t count)
{
    workers_.Stop();
    // The phase and the result are set before the view is called, so during ShowRunEnded Running()
    // is already false and LastResult() is this run's.
    phase_ = Phase::Idle;
    result_ = EnumerationResult{end, count, boxes_, clock_() - startMs_};
    Flush();
    if (end == EnumerationEnd::Finished)
        view_.ShowCount(count);
    view_.ShowRunEnded();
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
