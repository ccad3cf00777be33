// The counts chart's figures against C(cells, k) built by Pascal's rule, its
// current row, its times at a rate, the bands of a run's time, and which rate
// the estimates take; the chart's scale: its tick labels against a table of
// counts and times, and its bands where the rows' own times put them.
#include "chart_figures.h"
#include "counter_run.h"
#include "progress_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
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

TEST(ChartScale, TopIsTheDecadeAtOrAboveTheLargestCount)
{
    // 2 x 2: 6; 4 x 4: 12,870; 6 x 6: 9,075,135,300; 12 x 12: 1.48E42.
    const std::pair<std::int32_t, int> cases[] = {{2, 1}, {4, 5}, {6, 10}, {12, 43}};
    for (const auto &[side, top] : cases)
        EXPECT_EQ(TopDecade(ChartFiguresFor(side, 1, std::nullopt)), top) << side;
    EXPECT_EQ(TopDecade(ChartFigures{{}, -1, std::nullopt}), 1);
}

TEST(ChartScale, PowersOfTenAreWrittenWithRaisedDigits)
{
    const std::pair<int, const char *> cases[] = {
        {0, "1"}, {1, "10"}, {2, "10²"}, {3, "10³"}, {10, "10¹⁰"}, {42, "10⁴²"}, {-3, "10⁻³"}};
    for (const auto &[exponent, text] : cases)
        EXPECT_EQ(PowerOfTen(exponent), text) << exponent;
}

// The words of a scale's ticks, bottom up.
std::vector<std::string> Labels(const std::vector<AxisTick> &ticks)
{
    std::vector<std::string> labels;
    for (const AxisTick &tick : ticks)
        labels.push_back(tick.Label.Written());
    return labels;
}

TEST(ChartScale, CountTicksStepByTheDecadesTheRoomAllows)
{
    using Words = std::vector<std::string>;
    const struct {
        int Top;
        double MinApart;
        Words Labels;
    } cases[] = {
        {1, 1.0, {"1", "10"}},
        {5, 0.8, {"1", "10", "10²", "10³", "10⁴", "10⁵"}},
        {10, 1.5, {"1", "10²", "10⁴", "10⁶", "10⁸", "10¹⁰"}},
        {43,
         2.5,
         {"1", "10³", "10⁶", "10⁹", "10¹²", "10¹⁵", "10¹⁸", "10²¹", "10²⁴", "10²⁷", "10³⁰", "10³³",
          "10³⁶", "10³⁹", "10⁴²"}},
        {43, 4.0, {"1", "10⁶", "10¹²", "10¹⁸", "10²⁴", "10³⁰", "10³⁶", "10⁴²"}},
        {43, 7.0, {"1", "10⁹", "10¹⁸", "10²⁷", "10³⁶"}},
    };
    for (const auto &c : cases) {
        const std::vector<AxisTick> ticks = CountTicks(c.Top, c.MinApart);
        EXPECT_EQ(Labels(ticks), c.Labels) << c.Top << " by " << c.MinApart;
        for (const AxisTick &tick : ticks)
            EXPECT_EQ(PowerOfTen(static_cast<int>(tick.Decade)), tick.Label.Written());
    }
}

// A regression: the scale's ends were padded by half a line measured at the
// unpadded scale, so the label at 10^top reached past the plot and was cut.
// Measured in pixels at the scale drawn, the end labels stand whole inside
// the plot and the ticks two lines apart.
TEST(ChartScale, TheScaleLeavesHalfALineAtEitherEndAndTicksTwoLinesApart)
{
    const struct {
        int Top;
        double PlotHeight;
        double LineHeight;
    } cases[] = {{1, 120, 13}, {10, 300, 13}, {36, 331, 13}, {43, 331, 26}, {43, 880, 13}};
    for (const auto &c : cases) {
        const ScaleExtent extent = ScaleExtentFor(c.Top, c.PlotHeight, c.LineHeight);
        const auto pixel = [&](double decade) {
            return c.PlotHeight * (decade - extent.Bottom) / (extent.Top - extent.Bottom);
        };
        EXPECT_GE(pixel(0), c.LineHeight / 2) << c.Top << " on " << c.PlotHeight;
        EXPECT_LE(pixel(c.Top), c.PlotHeight - c.LineHeight / 2) << c.Top << " on " << c.PlotHeight;
        const std::vector<AxisTick> ticks = CountTicks(c.Top, extent.MinApart);
        ASSERT_GE(ticks.size(), 2u) << c.Top << " on " << c.PlotHeight;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_GE(pixel(ticks[i].Decade) - pixel(ticks[i - 1].Decade), 2 * c.LineHeight - 1e-9)
                << c.Top << " on " << c.PlotHeight;
    }
    // Too low for a label at each end: the bare scale, and one tick.
    const ScaleExtent low = ScaleExtentFor(43, 15, 13);
    EXPECT_EQ(low.Bottom, 0.0);
    EXPECT_EQ(low.Top, 43.0);
    EXPECT_EQ(Labels(CountTicks(43, low.MinApart)), std::vector<std::string>{"1"});
}

TEST(ChartScale, TimeTicksStandWhereRunsOfTheirLengthDo)
{
    using Words = std::vector<std::string>;
    const struct {
        int Top;
        double Rate;
        double MinApart;
        Words Labels;
    } cases[] = {
        // 2 x 2 at a billion a second: 4 to 6 placements, a few nanoseconds.
        {1, 1e9, 1.0, {"1 нс"}},
        // 6 x 6: up to about 9 s.
        {10, 1e9, 1.0, {"1 нс", "1 мкс", "1 мс", "1 с"}},
        // A slow machine: a minute and an hour on 6 x 6.
        {10, 1e6, 1.0, {"1 мкс", "1 мс", "1 с", "1 мин", "1 ч"}},
        // 12 x 12, each named time where the room allows: the day is too
        // close to the hour at 1.6 decades apart.
        {43,
         1e9,
         1.6,
         {"1 нс", "1 мкс", "1 мс", "1 с", "1 мин", "1 ч", "1 год", "1000 лет", "10⁶ лет", "10⁹ лет",
          "10¹² лет", "10¹⁵ лет", "10¹⁸ лет", "10²¹ лет", "10²⁴ лет"}},
        {43,
         1e9,
         1.0,
         {"1 нс", "1 мкс", "1 мс", "1 с", "1 мин", "1 ч", "1 сутки", "1 год", "1000 лет", "10⁶ лет",
          "10⁹ лет", "10¹² лет", "10¹⁵ лет", "10¹⁸ лет", "10²¹ лет", "10²⁴ лет"}},
        {43,
         1e9,
         4.0,
         {"1 нс", "1 мс", "1 мин", "1 год", "10⁶ лет", "10¹² лет", "10¹⁸ лет", "10²⁴ лет"}},
        {43, 0, 1.0, {}},
    };
    for (const auto &c : cases) {
        const std::vector<AxisTick> ticks = TimeTicks(c.Top, c.Rate, c.MinApart);
        EXPECT_EQ(Labels(ticks), c.Labels) << c.Top << " at " << c.Rate << " by " << c.MinApart;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_GE(ticks[i].Decade, 0.0);
            EXPECT_LE(ticks[i].Decade, c.Top);
            if (i > 0) {
                EXPECT_GE(ticks[i].Decade - ticks[i - 1].Decade, c.MinApart);
            }
        }
    }
    // Where they stand: a second of a billion a second at 10^9, a minute at
    // 6 * 10^10, a year at 3.15576 * 10^16.
    const std::vector<AxisTick> ticks = TimeTicks(43, 1e9, 1.0);
    EXPECT_NEAR(ticks[3].Decade, 9.0, 1e-9);
    EXPECT_NEAR(ticks[4].Decade, std::log10(6e10), 1e-9);
    EXPECT_NEAR(ticks[7].Decade, std::log10(3.15576e16), 1e-9);
}

// A regression: the bands were drawn against the scale of the times, which
// had its own decades, so a 6 x 6 count of about 0.01 s sat at the edge of a
// second. Every row now lies in its own band, at every side and rate.
TEST(ChartScale, EveryCountLiesInTheBandOfItsTime)
{
    for (const double rate : {1e3, 2.5e8, 1e9, 4e10}) {
        for (std::int32_t side = 2; side <= 12; ++side) {
            const ChartFigures figures = ChartFiguresFor(side, 1, Rate{rate, RateSource::Measured});
            const int top = TopDecade(figures);
            const std::vector<BandSpan> spans = BandSpans(top, rate);
            ASSERT_FALSE(spans.empty());
            EXPECT_EQ(spans.front().Bottom, 0.0);
            EXPECT_EQ(spans.back().Top, top);
            for (std::size_t i = 1; i < spans.size(); ++i)
                EXPECT_EQ(spans[i].Bottom, spans[i - 1].Top);
            for (const ChartRow &row : figures.Rows) {
                const double decade = std::log10(row.Count.convert_to<double>());
                const auto span = std::find_if(spans.begin(), spans.end(), [&](const BandSpan &s) {
                    return s.Band == *row.Band;
                });
                ASSERT_NE(span, spans.end()) << side << " with " << row.K << " at " << rate;
                EXPECT_GE(decade, span->Bottom - 1e-9) << side << " with " << row.K;
                EXPECT_LE(decade, span->Top + 1e-9) << side << " with " << row.K;
            }
        }
    }
    EXPECT_TRUE(BandSpans(10, 0).empty());
}

TEST(ChartScale, TreasureCountsAreWordedByTheirNumber)
{
    const std::pair<std::int32_t, const char *> cases[] = {{1, "1 клад"},   {2, "2 клада"},
                                                           {5, "5 кладов"}, {18, "18 кладов"},
                                                           {21, "21 клад"}, {72, "72 клада"}};
    for (const auto &[k, text] : cases)
        EXPECT_EQ(TreasuresText(k).Written(), text);
}

}  // namespace
}  // namespace placecount::test
