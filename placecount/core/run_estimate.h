// How long a run without boxes would take on this machine. The rate, in
// placements per second, comes from the last run without boxes that lasted at
// least a second, as it used its workers; before there is one, from a brief
// measurement of the workers' own stepping. Standard C++ only.
#pragma once

#include "binomial.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace placecount {

struct EnumerationResult;

enum class RateSource { Measured, LastRun };

struct Rate {
    double PlacementsPerSecond;
    RateSource Source;
};

// How long a run takes, by its band: each band ends where the next begins.
enum class TimeBand {
    UnderSecond,
    UnderMinute,
    UnderHour,
    UnderDay,
    WithinLifetime,
    BeyondLifetime
};

// A lifetime, the last band's start: a hundred years.
constexpr long double LifetimeYears = 100.0L;
constexpr long double SecondsPerYear = 365.25L * 24.0L * 60.0L * 60.0L;

TimeBand BandOf(long double seconds);
// Where a band ends, in seconds; infinity for BeyondLifetime.
long double BandEnd(TimeBand band);

// The seconds a run of `placements` takes at `rate`.
long double RunSeconds(const BigInt &placements, const Rate &rate);

// The rate the window's estimates use, from the runs and the measurement it is given.
class RateEstimate {
public:
    // A run counts once it has lasted this long.
    static constexpr std::int64_t LongRunMs = 1000;

    // Takes an ended run; true when it now gives the rate: a run without
    // boxes that finished or was stopped, logged placements and lasted at
    // least LongRunMs.
    bool TakeRun(const EnumerationResult &run);
    // Takes a measurement's placements per second (ignored unless positive).
    void TakeMeasurement(double placementsPerSecond);
    // The last long run's rate, else the measurement's; nullopt before either.
    std::optional<Rate> Current() const;
    // True while neither a long run nor a measurement has come.
    bool NeedsMeasurement() const { return !lastRun_ && !measured_; }

private:
    std::optional<double> lastRun_;
    std::optional<double> measured_;
};

// The measurement: `workers` threads step placement cursors through 6 x 6
// with 18 treasures as a run's workers do, four side by side, in slices
// spread over the whole range of placement numbers (a step's cost depends on
// the placement), for about `budgetMs` each, or until `stop` is set; their
// placements per second summed. Blocks the calling thread for the time.
double MeasureRate(int workers, std::int64_t budgetMs, const std::atomic<bool> &stop);

}  // namespace placecount
