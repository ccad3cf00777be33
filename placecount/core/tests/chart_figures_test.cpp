// The counts chart's figures against C(cells, k) built by Pascal's rule, its
// current row, its times at a rate, the bands of a run's time, and which rate
// the estimates take.
#include "chart_figures.h"
#include "counter_run.h"
#include "progress_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace placecount::test {
namespace {

// Row `cells` of Pascal's triangle, by additions alone.
std::vector<BigInt> PascalRow(std::int32_t cells)
{
    std::vector<BigInt> row{1};
    for (std::int32_t n = 1; n <= cells; ++n) {
        std::vector<BigInt> next(row.size() + 1, 0);
        for (std::size_t k = 0; k < next.size(); ++k)
            next[k] = (k < row.size() ? row[k] : BigInt(0)) + (k > 0 ? row[k - 1] : BigInt(0));
        row = std::move(next);
    }
    return row;
}

TEST(ChartFigures, RowsAreTheSliderRangeWithItsCountsAndCurrentK)
{
    struct Case {
        std::int32_t Side;
        std::int32_t CurrentK;
        std::size_t Rows;
        int Current;
    };
    const Case cases[] = {{2, 1, 2, 0},     {2, 2, 2, 1},   {6, 18, 18, 17}, {6, 7, 18, 6},
                          {12, 72, 72, 71}, {12, 1, 72, 0}, {12, 73, 72, -1}};
    for (const Case &c : cases) {
        const ChartFigures figures = ChartFiguresFor(c.Side, c.CurrentK, std::nullopt);
        const std::vector<BigInt> pascal = PascalRow(c.Side * c.Side);
        ASSERT_EQ(figures.Rows.size(), c.Rows) << c.Side;
        EXPECT_EQ(figures.Current, c.Current) << c.Side << " with " << c.CurrentK;
        for (std::size_t i = 0; i < figures.Rows.size(); ++i) {
            const ChartRow &row = figures.Rows[i];
            EXPECT_EQ(row.K, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(row.Count, pascal[i + 1]) << c.Side << " with " << row.K;
            EXPECT_FALSE(row.Seconds);
            EXPECT_FALSE(row.Band);
        }
    }
    EXPECT_TRUE(ChartFiguresFor(1, 1, std::nullopt).Rows.empty());
    EXPECT_TRUE(ChartFiguresFor(13, 1, std::nullopt).Rows.empty());
}

TEST(ChartFigures, TimesFollowTheRate)
{
    // 6 x 6: 36, 630, ... 9,075,135,300 placements at a billion a second.
    const ChartFigures figures = ChartFiguresFor(6, 18, Rate{1e9, RateSource::Measured});
    ASSERT_EQ(figures.Rows.size(), 18U);
    EXPECT_DOUBLE_EQ(static_cast<double>(*figures.Rows[0].Seconds), 36e-9);
    EXPECT_EQ(figures.Rows[0].Band, TimeBand::UnderSecond);
    EXPECT_NEAR(static_cast<double>(*figures.Rows[17].Seconds), 9.0751353, 1e-6);
    EXPECT_EQ(figures.Rows[17].Band, TimeBand::UnderMinute);
    // 12 x 12 with 72 at the same rate: past any lifetime.
    EXPECT_EQ(ChartFiguresFor(12, 1, Rate{1e9, RateSource::LastRun}).Rows[71].Band,
              TimeBand::BeyondLifetime);
}

TEST(RunEstimate, BandsEndAtASecondMinuteHourDayAndLifetime)
{
    const long double lifetime = 100.0L * 365.25L * 86'400.0L;
    const struct {
        long double Seconds;
        TimeBand Band;
    } cases[] = {
        {0.0L, TimeBand::UnderSecond},         {0.999L, TimeBand::UnderSecond},
        {1.0L, TimeBand::UnderMinute},         {59.9L, TimeBand::UnderMinute},
        {60.0L, TimeBand::UnderHour},          {3599.0L, TimeBand::UnderHour},
        {3600.0L, TimeBand::UnderDay},         {86'399.0L, TimeBand::UnderDay},
        {86'400.0L, TimeBand::WithinLifetime}, {lifetime - 1.0L, TimeBand::WithinLifetime},
        {lifetime, TimeBand::BeyondLifetime},  {1e40L, TimeBand::BeyondLifetime},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BandOf(c.Seconds), c.Band) << static_cast<double>(c.Seconds);
    EXPECT_EQ(BandEnd(TimeBand::UnderDay), 86'400.0L);
    EXPECT_EQ(BandEnd(TimeBand::WithinLifetime), lifetime);
}

// A run that finished with these figures; a stopped run counts alike.
EnumerationResult R(bool boxes, std::int64_t placements, std::int64_t elapsedMs)
{
    return {EnumerationEnd::Finished, placements, boxes, elapsedMs};
}

TEST(RunEstimate, RateComesFromTheLastLongRunWithoutBoxesElseTheMeasurement)
{
    struct Step {
        // A run taken, or else a measurement.
        std::optional<EnumerationResult> Run;
        double Measured;
        bool Taken;  // what TakeRun answers
        std::optional<double> Rate;
        RateSource Source;
    };
    const Step steps[] = {
        // Nothing yet, then runs that do not count: too short, boxes, nothing logged.
        {R(false, 5'000, 999), 0, false, std::nullopt, RateSource::Measured},
        {R(true, 5'000, 20'000), 0, false, std::nullopt, RateSource::Measured},
        {R(false, 0, 20'000), 0, false, std::nullopt, RateSource::Measured},
        {std::nullopt, 0, false, std::nullopt, RateSource::Measured},
        {std::nullopt, 2e8, false, 2e8, RateSource::Measured},
        {R(false, 5'000, 999), 0, false, 2e8, RateSource::Measured},
        // A run that failed at a full log gives no rate.
        {EnumerationResult{EnumerationEnd::Failed, 3'000'000'000, false, 2'000}, 0, false, 2e8,
         RateSource::Measured},
        // A run of a second or more wins over the measurement ...
        {R(false, 3'000'000'000, 2'000), 0, true, 1.5e9, RateSource::LastRun},
        // ... and over a later one; the latest long run wins.
        {std::nullopt, 4e8, false, 1.5e9, RateSource::LastRun},
        {R(true, 10'000, 60'000), 0, false, 1.5e9, RateSource::LastRun},
        {R(false, 1'000, 1'000), 0, true, 1'000, RateSource::LastRun},
    };
    RateEstimate estimate;
    EXPECT_TRUE(estimate.NeedsMeasurement());
    int index = 0;
    for (const Step &step : steps) {
        if (step.Run)
            EXPECT_EQ(estimate.TakeRun(*step.Run), step.Taken) << "step " << index;
        else
            estimate.TakeMeasurement(step.Measured);
        const std::optional<Rate> rate = estimate.Current();
        ASSERT_EQ(rate.has_value(), step.Rate.has_value()) << "step " << index;
        EXPECT_EQ(estimate.NeedsMeasurement(), !step.Rate) << "step " << index;
        if (rate) {
            EXPECT_DOUBLE_EQ(rate->PlacementsPerSecond, *step.Rate) << "step " << index;
            EXPECT_EQ(rate->Source, step.Source) << "step " << index;
        }
        ++index;
    }
}

TEST(RunEstimate, MeasurementStepsPlacementsAndStopsWhenAsked)
{
    const std::atomic<bool> go{false};
    EXPECT_GT(MeasureRate(2, 20, go), 0.0);
    // Stopped from the start: one slice each, still a rate.
    const std::atomic<bool> stop{true};
    EXPECT_GT(MeasureRate(1, 60'000, stop), 0.0);
}

TEST(RunEstimate, DurationTextIsTheProgressWordingWithoutTimeLeft)
{
    const NumberFormat russian{" ", ","};
    EXPECT_EQ(DurationText(0.4L, russian).Written(), "меньше секунды");
    EXPECT_EQ(DurationText(9.07L, russian).Written(), "около 9 с");
    EXPECT_EQ(DurationText(7'500.0L, russian).Written(), "около 2 ч 05 мин");
    EXPECT_EQ(DurationText(1e20L * 365.25L * 86'400.0L, russian).Written(), "около 1,0E20 лет");
}

}  // namespace
}  // namespace placecount::test
