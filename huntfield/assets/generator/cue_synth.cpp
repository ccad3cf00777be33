#include "cue_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace huntfield::assets {

namespace {

constexpr double Rate = CueSampleRate;
constexpr double TwoPi = 2.0 * std::numbers::pi;

std::vector<double> Silence(double seconds)
{
    return std::vector<double>(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0);
}

// Frequency of a note given in semitones from A4 (440 Hz).
double Pitch(int semitones)
{
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

struct Note {
    double Frequency;
    double Start, Length;  // seconds
    double Level = 0.5;
    double Decay = 0.0;  // time constant of the exponential fade; 0 keeps the level
    std::vector<double> Partials = {1.0};  // amplitudes of harmonics 1, 2, 3, ...
    double Bend = 0.0;                     // semitones of glide over the note's length
    double Vibrato = 0.0;                  // depth in semitones, at 6 Hz
};

// Adds a note with a 6 ms attack and a 30 ms release, so that notes following
// each other never click.
void Add(std::vector<double> &out, const Note &n)
{
    const auto first = static_cast<std::size_t>(std::lround(n.Start * Rate));
    const auto count = static_cast<std::size_t>(std::lround(n.Length * Rate));
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double left = n.Length - t;
        double env = n.Level * std::min({1.0, t / 0.006, left / 0.03});
        if (n.Decay > 0.0)
            env *= std::exp(-t / n.Decay);
        const double semis =
            n.Bend * t / n.Length + n.Vibrato * std::sin(TwoPi * 6.0 * t) * std::min(1.0, t / 0.15);
        phase += TwoPi * n.Frequency * std::pow(2.0, semis / 12.0) / Rate;
        double v = 0.0;
        int harmonic = 1;
        for (double a : n.Partials)
            v += a * std::sin(phase * harmonic++);
        out[first + i] += env * v;
    }
}

// A small linear congruential generator: the same noise on every platform.
class Noise {
public:
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_ = 20070u;
};

// Scales the cue to a peak of 0.8 and fades its ends.
std::vector<double> Finished(std::vector<double> out)
{
    double peak = 0.0;
    for (double s : out)
        peak = std::max(peak, std::abs(s));
    const double gain = peak > 0.0 ? 0.8 / peak : 0.0;
    const std::size_t fadeIn = static_cast<std::size_t>(0.004 * Rate);
    const std::size_t fadeOut = static_cast<std::size_t>(0.025 * Rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double g = gain;
        if (i < fadeIn)
            g *= static_cast<double>(i) / static_cast<double>(fadeIn);
        const std::size_t fromEnd = out.size() - 1 - i;
        if (fromEnd < fadeOut)
            g *= static_cast<double>(fromEnd) / static_cast<double>(fadeOut);
        out[i] *= g;
    }
    return out;
}

const std::vector<double> Bell = {1.0, 0.35, 0.12, 0.05};
const std::vector<double> Brass = {1.0, 0.7, 0.5, 0.35, 0.22, 0.12, 0.06};
const std::vector<double> Reed = {1.0, 0.1, 0.33, 0.05, 0.18, 0.0, 0.08};

}  // namespace

std::vector<double> NewGameCue()
{
    auto out = Silence(0.62);
    const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Add(out,
            {Pitch(steps[i]), 0.075 * i, i == 3 ? 0.39 : 0.2, 0.45, i == 3 ? 0.16 : 0.09, Bell});
    return Finished(out);
}

std::vector<double> ClickCue()
{
    auto out = Silence(0.07);
    Add(out, {1750.0, 0.0, 0.07, 0.6, 0.009, {1.0, 0.0, 0.25}});
    Add(out, {620.0, 0.0, 0.07, 0.35, 0.014});
    // A breath of filtered noise gives the tick its woody attack.
    Noise noise;
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        low += 0.35 * (noise.Next() - low);
        out[i] += 0.5 * low * std::exp(-static_cast<double>(i) / (0.004 * Rate));
    }
    return Finished(out);
}

std::vector<double> TreasureCue()
{
    auto out = Silence(0.55);
    // The plop: a drop whose pitch leaps up as it lands.
    Add(out, {380.0, 0.0, 0.09, 0.9, 0.035, {1.0}, 19.0});
    // The chime: two bright bell notes, the second a fifth higher.
    Add(out, {Pitch(22), 0.07, 0.48, 0.45, 0.16, Bell});  // G6
    Add(out, {Pitch(27), 0.13, 0.42, 0.4, 0.15, Bell});   // C7
    Add(out, {Pitch(27) * 2.76, 0.13, 0.2, 0.08, 0.05});  // inharmonic shimmer of a bell
    return Finished(out);
}

std::vector<double> QuestCue()
{
    auto out = Silence(0.95);
    // Ta-ta-ta-taaa on G4 C5 E5 G5, the last note held over a C major chord.
    const int steps[] = {-2, 3, 7};
    for (int i = 0; i < 3; ++i)
        Add(out, {Pitch(steps[i]), 0.11 * i, 0.1, 0.32, 0.0, Brass});
    Add(out, {Pitch(10), 0.33, 0.6, 0.34, 0.6, Brass, 0.0, 0.25});  // G5
    Add(out, {Pitch(7), 0.33, 0.6, 0.18, 0.6, Brass});              // E5
    Add(out, {Pitch(3), 0.33, 0.6, 0.16, 0.6, Brass});              // C5
    Add(out, {Pitch(-9), 0.33, 0.6, 0.18, 0.5, {1.0, 0.4}});        // C4 underneath
    return Finished(out);
}

std::vector<double> GameOverCue()
{
    auto out = Silence(0.92);
    // Three falling notes, the last sagging further as it dies away.
    Add(out, {Pitch(-2), 0.0, 0.2, 0.45, 0.0, Reed});   // G4
    Add(out, {Pitch(-3), 0.22, 0.2, 0.45, 0.0, Reed});  // F#4
    Add(out, {Pitch(-4), 0.44, 0.48, 0.45, 0.4, Reed, -1.5, 0.2});
    return Finished(out);
}

std::vector<double> EndCue()
{
    auto out = Silence(0.5);
    Add(out, {Pitch(7), 0.0, 0.2, 0.45, 0.12, Bell});   // E5
    Add(out, {Pitch(0), 0.17, 0.33, 0.5, 0.14, Bell});  // A4
    return Finished(out);
}

}  // namespace huntfield::assets
