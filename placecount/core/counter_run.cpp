#include "counter_run.h"

#include "core_text.h"
#include "log_entry.h"
#include "placement_number.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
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

// A run's placement numbers go to the workers in ranges of this many, so that
// the log's finished prefix grows steadily and each worker has many ranges...
constexpr std::int64_t RangesPerWorker = 64;
// ...but none so short that finding its first placement outweighs stepping
// through it, and none so long that the prefix waits long for it.
constexpr std::int64_t ShortestRange = 256;
constexpr std::int64_t LongestRange = std::int64_t{1} << 22;
// A worker looks for a stop between slices of this many steps, well under a
// millisecond of work.
constexpr std::int64_t StepsPerSlice = std::int64_t{1} << 16;

}  // namespace

// What the workers of one run share with it: fixed at the start but for the
// next range to take, the ranges finished, and how many workers still work.
struct CounterRun::Shared {
    std::int32_t Cells = 0;
    std::int32_t K = 0;
    std::int64_t LastNumber = 0;
    std::int64_t RangeLength = 0;
    std::int64_t RangeCount = 0;
    Wake OnDone;

    std::atomic<std::int64_t> NextRange{0};
    std::atomic<int> Working{0};
    std::mutex Lock;
    std::vector<Range> Finished;  // guarded by Lock
};

std::int64_t CounterRun::SteadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int CounterRun::WorkerCountFor(const char *setting, unsigned cores)
{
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
      workers_(WorkerCountFor(nullptr, std::thread::hardware_concurrency()))
{}

CounterRun::~CounterRun()
{
    StopWorkers();
}

void CounterRun::SetWorkerCount(int workers)
{
    workers_ = std::clamp(workers, 1, MostWorkers);
}

bool CounterRun::Start(bool oneAtATime, std::int64_t frameIntervalMs)
{
    if (Running())
        return false;
    total_ = counter_.PlacementTotal();
    lastNumber_ = total_ > LastNumber ? LastNumber : total_.convert_to<std::int64_t>();
    frameIntervalMs_ = frameIntervalMs;
    startMs_ = clock_();
    lastShownMs_ = 0;
    checksum_ = 0;
    logged_ = 0;
    failedAt_ = 0;
    finished_.clear();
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
        StartWorkers();
    }
    return true;
}

void CounterRun::StartWorkers()
{
    shared_ = std::make_unique<Shared>();
    Shared &shared = *shared_;
    shared.Cells = counter_.CellCount();
    shared.K = counter_.TreasureCount();
    shared.LastNumber = lastNumber_;
    shared.RangeLength =
        std::clamp(lastNumber_ / (workers_ * RangesPerWorker), ShortestRange, LongestRange);
    shared.RangeCount = (lastNumber_ - 1) / shared.RangeLength + 1;
    shared.OnDone = wake_;
    shared.Working = workers_;
    threads_.reserve(static_cast<std::size_t>(workers_));
    for (int i = 0; i < workers_; ++i)
        threads_.emplace_back([&shared](const std::stop_token &stop) { Work(stop, shared); });
}

void CounterRun::Work(const std::stop_token &stop, Shared &shared)
{
    // Each range splits into parts, one per cursor, and the cursors step
    // together through every placement of their parts.
    std::vector<PlacementCursor> cursors;
    cursors.reserve(PlacementCursor::Lanes);
    while (!stop.stop_requested()) {
        const std::int64_t range = shared.NextRange.fetch_add(1, std::memory_order_relaxed);
        if (range >= shared.RangeCount)
            break;
        const std::int64_t first = 1 + range * shared.RangeLength;
        const std::int64_t count = std::min(shared.RangeLength, shared.LastNumber - first + 1);
        // The first `longer` parts have one placement more than the others.
        const auto parts = std::min(static_cast<std::int64_t>(PlacementCursor::Lanes), count);
        const std::int64_t partLength = count / parts;
        const std::int64_t longer = count % parts;
        cursors.clear();
        for (std::int64_t part = 0, start = first; part < parts; ++part) {
            cursors.emplace_back(shared.Cells, shared.K, start);
            start += partLength + (part < longer ? 1 : 0);
        }
        std::int64_t left = partLength - 1;
        while (left > 0 && !stop.stop_requested()) {
            const std::int64_t steps = std::min(left, StepsPerSlice);
            PlacementCursor::AdvanceTogether(cursors, steps);
            left -= steps;
        }
        if (left > 0)
            break;
        std::uint64_t checksum = 0;
        for (std::int64_t part = 0; part < parts; ++part) {
            PlacementCursor &cursor = cursors[static_cast<std::size_t>(part)];
            if (part < longer)
                cursor.Next();
            checksum += cursor.Checksum();
        }
        const std::scoped_lock lock(shared.Lock);
        shared.Finished.push_back({first, count, checksum});
    }
    if (shared.Working.fetch_sub(1) == 1 && shared.OnDone)
        shared.OnDone();
}

void CounterRun::StopWorkers()
{
    for (std::jthread &thread : threads_)
        thread.request_stop();
    threads_.clear();  // joins them
    shared_.reset();
}

void CounterRun::Step()
{
    if (phase_ != Phase::Workers)
        return;
    // Read before the ranges are taken: once no worker works, every range
    // they finished is among them.
    const bool workersDone = shared_->Working.load() == 0;
    {
        const std::scoped_lock lock(shared_->Lock);
        for (const Range &range : shared_->Finished)
            finished_.emplace(range.FirstNumber, range);
        shared_->Finished.clear();
    }
    const std::int64_t now = clock_() - startMs_;
    if (!workersDone && now - lastShownMs_ < frameIntervalMs_)
        return;
    lastShownMs_ = now;

    // The log takes the ranges in order, so that it reads as one core's.
    const std::int64_t loggedBefore = logged_;
    for (auto next = finished_.find(logged_ + 1); next != finished_.end();
         next = finished_.find(logged_ + 1)) {
        const Range range = next->second;
        finished_.erase(next);
        if (!Append(range.FirstNumber, range.Count))
            return;
        checksum_ += range.Checksum;
    }
    if (logged_ != loggedBefore)
        MarkPlacement(logged_);
    Flush();
    // The progress comes with the first placements logged, which its Cancel
    // would keep.
    if (now >= progressDelayMs_ && logged_ > 0)
        view_.ShowProgress(logged_, total_, now);
    if (logged_ == lastNumber_) {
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
    if (PlacementAt(counter_.CellCount(), number, treasures)) {
        counter_.MarkPlacement(treasures);
        fieldChanged_ = true;
    }
}

void CounterRun::Fail(std::int64_t number, const CoreText &text)
{
    StopWorkers();
    if (phase_ == Phase::Workers)
        MarkPlacement(number);
    phase_ = Phase::ErrorBox;
    failedAt_ = number;
    Flush();
    view_.ShowBox(text, false);
}

void CounterRun::End(EnumerationEnd end, std::int64_t count)
{
    StopWorkers();
    phase_ = Phase::Idle;
    finished_.clear();
    result_ = EnumerationResult{end, count};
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
