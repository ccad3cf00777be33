#include "run_estimate.h"

#include "counter_run.h"
#include "placement_cursor.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace placecount {

namespace {

constexpr std::array<long double, 5> BandEnds = {1.0L, 60.0L, 60.0L * 60.0L, 24.0L * 60.0L * 60.0L,
                                                 LifetimeYears *SecondsPerYear};

// One worker's share of the measurement: placements stepped per second. A
// step's cost depends on the placement, so the worker samples the whole
// range: each slice places its cursors afresh, side by side as a range's
// parts lie, at a point further on by the golden ratio of the range.
double MeasureOne(int worker, std::int64_t budgetMs, const std::atomic<bool> &stop)
{
    using Clock = std::chrono::steady_clock;
    // The case of the window's check: 9,075,135,300 placements on 36 cells,
    // all in a cursor's bit pattern, as on every field up to 8 x 8.
    constexpr std::int32_t Cells = 36;
    constexpr std::int32_t K = 18;
    constexpr std::int64_t Total = 9'075'135'300;
    // Steps of each cursor in a slice: about a millisecond's worth in all.
    constexpr std::int64_t Slice = 1 << 16;
    constexpr auto Lanes = static_cast<std::int64_t>(PlacementCursor::Lanes);
    constexpr double Golden = 0.6180339887498949;
    std::vector<PlacementCursor> cursors;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::milliseconds(budgetMs);
    std::int64_t steps = 0;
    double point = Golden * worker;
    Clock::time_point now = start;
    do {
        point -= std::floor(point);
        const auto first =
            1 + static_cast<std::int64_t>(point * static_cast<double>(Total - Lanes * Slice));
        cursors.clear();
        for (std::int64_t lane = 0; lane < Lanes; ++lane)
            cursors.emplace_back(Cells, K, first + lane * Slice);
        PlacementCursor::AdvanceTogether(cursors, Slice - 1);
        steps += Lanes * Slice;
        point += Golden;
        now = Clock::now();
    } while (now < end && !stop.load(std::memory_order_relaxed));
    const double seconds = std::chrono::duration<double>(now - start).count();
    return seconds > 0 ? static_cast<double>(steps) / seconds : 0.0;
}

}  // namespace

TimeBand BandOf(long double seconds)
{
    for (std::size_t band = 0; band < BandEnds.size(); ++band)
        if (seconds < BandEnds[band])
            return static_cast<TimeBand>(band);
    return TimeBand::BeyondLifetime;
}

long double BandEnd(TimeBand band)
{
    const auto index = static_cast<std::size_t>(band);
    return index < BandEnds.size() ? BandEnds[index] : std::numeric_limits<long double>::infinity();
}

long double RunSeconds(const BigInt &placements, const Rate &rate)
{
    return placements.convert_to<long double>()
           / static_cast<long double>(rate.PlacementsPerSecond);
}

bool RateEstimate::TakeRun(const EnumerationResult &run)
{
    if (run.End == EnumerationEnd::Failed || run.Boxes || run.PlacementCount <= 0
        || run.ElapsedMs < LongRunMs)
        return false;
    lastRun_ =
        static_cast<double>(run.PlacementCount) * 1000.0 / static_cast<double>(run.ElapsedMs);
    return true;
}

void RateEstimate::TakeMeasurement(double placementsPerSecond)
{
    if (placementsPerSecond > 0)
        measured_ = placementsPerSecond;
}

std::optional<Rate> RateEstimate::Current() const
{
    if (lastRun_)
        return Rate{*lastRun_, RateSource::LastRun};
    if (measured_)
        return Rate{*measured_, RateSource::Measured};
    return std::nullopt;
}

double MeasureRate(int workers, std::int64_t budgetMs, const std::atomic<bool> &stop)
{
    std::vector<double> rates(static_cast<std::size_t>(std::max(workers, 1)));
    {
        std::vector<std::jthread> threads;
        for (std::size_t worker = 0; worker < rates.size(); ++worker)
            threads.emplace_back([&rates, worker, budgetMs, &stop] {
                rates[worker] = MeasureOne(static_cast<int>(worker), budgetMs, stop);
            });
    }
    double sum = 0;
    for (const double rate : rates)
        sum += rate;
    return sum;
}

}  // namespace placecount
