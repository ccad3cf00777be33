// Worker threads that step placement cursors through the placement numbers 1 to
// last of one field, taking ranges of them in number order, and the hand-over
// of the finished ranges, again in number order, to the one thread that drives
// them: a log that takes them reads as one core's walk. Start, Stop, Done and
// TakeNext are for that thread only; only the wake comes from a worker.
// Standard C++ only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace placecount {

class RangeWorkers {
public:
    // Placements FirstNumber to FirstNumber + Count - 1, all stepped through,
    // with the sum of their PlacementCursor::PlacementSum (wrapping modulo 2^64).
    struct Range {
        std::int64_t FirstNumber;
        std::int64_t Count;
        std::uint64_t Checksum;
    };
    // Called from a worker thread once the workers of a Start have all stopped.
    using Wake = std::function<void()>;

    // The cores as the standard library counts them; 0 when it cannot tell.
    static unsigned CoreCount();

    RangeWorkers();
    // Stops the workers going, as Stop does.
    ~RangeWorkers();
    RangeWorkers(const RangeWorkers &) = delete;
    RangeWorkers &operator=(const RangeWorkers &) = delete;

    // Stops any workers going, then starts `workers` threads (below 1: one)
    // over placements 1 to `last` of k treasures on `cells` cells, where
    // PlacementCursor takes (cells, k) and 1 <= last <= C(cells, k); below 1
    // there are no placements, and the workers stop at once. `wake`, when
    // given, is called once, from the last worker to stop, whether the
    // placements ran out or Stop asked it.
    void Start(std::int32_t cells, std::int32_t k, std::int64_t last, int workers, Wake wake = {});
    // Asks the workers to stop between two slices of their stepping and joins
    // them; the ranges not yet taken are dropped, and TakeNext gives nothing
    // until the next Start. Nothing when no workers are going.
    void Stop();
    // True once no worker steps any more, every range finished then being
    // there for TakeNext; true also before the first Start and after Stop.
    bool Done() const;
    // The range that follows the ones taken (the first starts at placement 1),
    // once a worker has finished it; nullopt while it is being stepped, after
    // the last one and after Stop.
    std::optional<Range> TakeNext();

private:
    // The threads of the last Start and what they share with this thread.
    struct Shared;

    std::unique_ptr<Shared> shared_;
    // The ranges taken from the workers but not handed on, by first number,
    // and the first number of the next to hand on.
    std::map<std::int64_t, Range> finished_;
    std::int64_t next_ = 1;
};

}  // namespace placecount
