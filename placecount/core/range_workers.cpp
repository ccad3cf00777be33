#include "range_workers.h"

#include "placement_cursor.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace placecount {

namespace {

// The placement numbers go to the workers in ranges of this many, so that the
// finished prefix grows steadily and each worker has many ranges...
constexpr std::int64_t RangesPerWorker = 64;
// ...but none so short that finding its first placement outweighs stepping
// through it, and none so long that the prefix waits long for it.
constexpr std::int64_t ShortestRange = 256;
constexpr std::int64_t LongestRange = std::int64_t{1} << 22;
// A worker looks for a stop between slices of this many steps, well under a
// millisecond of work.
constexpr std::int64_t StepsPerSlice = std::int64_t{1} << 16;

}  // namespace

// Fixed at the start but for the next range to take, the ranges finished and
// how many workers still work.
struct RangeWorkers::Shared {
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

    // Last, so that they are joined before the rest goes.
    std::vector<std::jthread> Threads;

    void Work(const std::stop_token &stop);
};

unsigned RangeWorkers::CoreCount()
{
    return std::thread::hardware_concurrency();
}

RangeWorkers::RangeWorkers() = default;

RangeWorkers::~RangeWorkers()
{
    Stop();
}

void RangeWorkers::Start(std::int32_t cells, std::int32_t k, std::int64_t last, int workers,
                         Wake wake)
{
    Stop();
    workers = std::max(workers, 1);
    shared_ = std::make_unique<Shared>();
    Shared &shared = *shared_;
    shared.Cells = cells;
    shared.K = k;
    shared.LastNumber = last;
    shared.RangeLength =
        std::clamp(last / (workers * RangesPerWorker), ShortestRange, LongestRange);
    shared.RangeCount = last < 1 ? 0 : (last - 1) / shared.RangeLength + 1;
    shared.OnDone = std::move(wake);
    shared.Working = workers;
    shared.Threads.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i)
        shared.Threads.emplace_back([&shared](const std::stop_token &stop) { shared.Work(stop); });
}

void RangeWorkers::Shared::Work(const std::stop_token &stop)
{
    // Each range splits into parts, one per cursor, and the cursors step
    // together through every placement of their parts.
    std::vector<PlacementCursor> cursors;
    cursors.reserve(PlacementCursor::Lanes);
    while (!stop.stop_requested()) {
        const std::int64_t range = NextRange.fetch_add(1, std::memory_order_relaxed);
        if (range >= RangeCount)
            break;
        const std::int64_t first = 1 + range * RangeLength;
        const std::int64_t count = std::min(RangeLength, LastNumber - first + 1);
        // The first `longer` parts have one placement more than the others.
        const auto parts = std::min(static_cast<std::int64_t>(PlacementCursor::Lanes), count);
        const std::int64_t partLength = count / parts;
        const std::int64_t longer = count % parts;
        cursors.clear();
        for (std::int64_t part = 0, start = first; part < parts; ++part) {
            cursors.emplace_back(Cells, K, start);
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
        const std::scoped_lock lock(Lock);
        Finished.push_back({first, count, checksum});
    }
    if (Working.fetch_sub(1) == 1 && OnDone)
        OnDone();
}

void RangeWorkers::Stop()
{
    if (shared_) {
        for (std::jthread &thread : shared_->Threads)
            thread.request_stop();
        shared_.reset();  // joins them
    }
    finished_.clear();
    next_ = 1;
}

bool RangeWorkers::Done() const
{
    return !shared_ || shared_->Working.load() == 0;
}

std::optional<RangeWorkers::Range> RangeWorkers::TakeNext()
{
    if (!shared_)
        return std::nullopt;
    auto next = finished_.find(next_);
    if (next == finished_.end()) {
        {
            const std::scoped_lock lock(shared_->Lock);
            for (const Range &range : shared_->Finished)
                finished_.emplace(range.FirstNumber, range);
            shared_->Finished.clear();
        }
        next = finished_.find(next_);
        if (next == finished_.end())
            return std::nullopt;
    }
    const Range range = next->second;
    finished_.erase(next);
    next_ += range.Count;
    return range;
}

}  // namespace placecount
