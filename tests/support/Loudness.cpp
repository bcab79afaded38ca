/*
 * Turns interleaved samples into loudness and peak figures. The loudness functions share one path:
 * the power of every frame, K-weighted or flat, goes into running sums, the mean of a window is a
 * difference of two of them, and only that mean becomes decibels. Integrated loudness puts two
 * gates on top. The true peak and the mid/side split work on the unweighted samples.
 */
#include "support/Loudness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace support {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kBlockStepSeconds = 0.1;  // blocks overlap by three quarters
constexpr double kRelativeGate = -10;      // LU below the loudness of the blocks above the absolute gate
constexpr double kLoudnessOffset = -0.691;
constexpr int kOversampling = 4;
constexpr int kInterpolationReach = 8;  // samples on each side of the point that is interpolated

/// A biquad filter in direct form I, for one channel.
struct Biquad {
    std::array<double, 3> b{};
    // The coefficient of the current output is divided out and taken as 1, so `a` starts at that
    // of the previous output.
    std::array<double, 2> a{};
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double operator()(double x) {
        const double y = b[0] * x + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
        // The exchange stores the new value and hands back the old one, which moves the history on
        // by one sample.
        x2 = std::exchange(x1, x);
        y2 = std::exchange(y1, y);
        return y;
    }
};

// The two stages of the K-weighting, designed for any rate from their analogue prototypes.
Biquad headShelf(double rate) {
    constexpr double kHertz = 1681.974450955533;
    constexpr double kGainDb = 3.999843853973347;
    constexpr double kQ = 0.7071752369554196;
    // The tangent pre-warps the corner for the bilinear transform, so it stays at `kHertz`
    // whatever the rate.
    const double k = std::tan(std::numbers::pi * kHertz / rate);
    const double vh = std::pow(10.0, kGainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / kQ + k * k;
    return {.b = {(vh + vb * k / kQ + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / kQ + k * k) / a0},
            .a = {2 * (k * k - 1) / a0, (1 - k / kQ + k * k) / a0}};
}

Biquad lowCut(double rate) {
    constexpr double kHertz = 38.13547087602444;
    constexpr double kQ = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * kHertz / rate);
    const double a0 = 1 + k / kQ + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the sound is removed entirely.
    return {.b = {1, -2, 1}, .a = {2 * (k * k - 1) / a0, (1 - k / kQ + k * k) / a0}};
}

/// The K-weighted power of every frame, summed over the channels (all of which weigh 1).
std::vector<double> weightedPower(Sound sound, Weighting weighting = Weighting::K) {
    std::vector<double> power(sound.frameCount());
    for (int channel = 0; channel < sound.channels; ++channel) {
        // Each channel gets fresh filters, since their memory must not run on from one channel
        // into the next.
        Biquad shelf = headShelf(sound.sampleRate);
        Biquad cut = lowCut(sound.sampleRate);
        for (std::size_t frame = 0; frame < power.size(); ++frame) {
            const double sample = sound.samples[frame * sound.channels + channel];
            const double weighted = weighting == Weighting::K ? cut(shelf(sample)) : sample;
            power[frame] += weighted * weighted;
        }
    }
    return power;
}

double toLoudness(double meanPower) {
    // Zero power has no logarithm and becomes minus infinity. A mean power of 0.01 gives -0.691 -
    // 20 = -20.691.
    return meanPower > 0 ? kLoudnessOffset + 10 * std::log10(meanPower) : -HUGE_VAL;
}

/// The sums of the first 0, 1, 2, ... values: the sum of any stretch is the difference of two.
std::vector<double> runningSums(const std::vector<double>& values) {
    // One longer than the input, with a leading 0. Values 2, 3, 5 give 0, 2, 5, 10, so the last
    // two sum to 10 - 2 = 8.
    std::vector<double> sums(values.size() + 1);
    std::partial_sum(values.begin(), values.end(), sums.begin() + 1);
    return sums;
}

/// The mean power of each window of `window` frames, one every `step`.
std::vector<double> windowPowers(const std::vector<double>& power, std::size_t window, std::size_t step) {
    const std::vector<double> sums = runningSums(power);
    std::vector<double> means;
    // Only whole windows count: 10 frames with a window of 4 and a step of 3 give starts 0, 3 and
    // 6, and a sound shorter than the window gives none. A step of 0 would never end.
    for (std::size_t start = 0; start + window <= power.size(); start += step) {
        means.push_back((sums[start + window] - sums[start]) / static_cast<double>(window));
    }
    return means;
}

double meanAbove(const std::vector<double>& blocks, double gate) {
    double sum = 0;
    int count = 0;
    for (const double block : blocks) {
        // A block exactly at the gate is left out. The mean is taken over powers, not over
        // decibels, and 0 tells the caller that no block passed.
        if (toLoudness(block) <= gate) continue;
        sum += block;
        ++count;
    }
    return count > 0 ? sum / count : 0;
}

std::size_t framesOf(double seconds, int rate) {
    // Rounded to the nearest frame: 0.4 s at 44100 Hz are 17640 frames.
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

/// Windowed sinc taps that interpolate at `phase` quarters of a sample after the centre.
std::array<double, 2 * kInterpolationReach> interpolationTaps(int phase) {
    std::array<double, 2 * kInterpolationReach> taps{};
    for (int tap = 0; tap < std::ssize(taps); ++tap) {
        // The distance of each tap from the wanted point, in samples. For phase 2 it runs from
        // -7.5 to 7.5, evenly around the middle between two samples.
        const double t = tap - kInterpolationReach + 1 - static_cast<double>(phase) / kOversampling;
        const double sinc = t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
        // A Hann window: 1 at the wanted point, falling to 0 at eight samples away, so the cut-off
        // sinc ends smoothly.
        const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / kInterpolationReach);
        taps[tap] = sinc * window;
    }
    return taps;
}

}  // namespace

double integratedLoudness(Sound sound) {
    const std::vector<double> blocks = windowPowers(weightedPower(sound), framesOf(kBlockSeconds, sound.sampleRate),
                                                    framesOf(kBlockStepSeconds, sound.sampleRate));
    const double ungated = meanAbove(blocks, kSilentLoudness);
    // A block that passed the gate has power above zero, so exactly 0 can only mean that none did.
    if (ungated == 0) return kSilentLoudness;
    // The second gate lies 10 below the first mean but never under the absolute one: a mean of -20
    // puts it at -30, and a mean of -65 at -70 rather than -75.
    return toLoudness(meanAbove(blocks, std::max(kSilentLoudness, toLoudness(ungated) + kRelativeGate)));
}

std::vector<double> loudnessOverTime(Sound sound, double windowSeconds, double stepSeconds) {
    std::vector<double> levels = windowPowers(weightedPower(sound), framesOf(windowSeconds, sound.sampleRate),
                                              framesOf(stepSeconds, sound.sampleRate));
    // Silence is held at -99, so that the levels stay finite.
    std::ranges::transform(levels, levels.begin(), [](double power) { return std::max(toLoudness(power), -99.0); });
    return levels;
}

std::vector<double> loudnessFrom(Sound sound, std::span<const std::size_t> starts, double windowSeconds,
                                 Weighting weighting) {
    const std::vector<double> power = weightedPower(sound, weighting);
    const std::vector<double> sums = runningSums(power);
    const std::size_t window = framesOf(windowSeconds, sound.sampleRate);
    std::vector<double> levels;
    for (const std::size_t start : starts) {
        // Both ends are clamped. With 1000 frames and a window of 400, a start at 800 averages the
        // last 200, and a start at 1000 or later gives minus infinity.
        const std::size_t from = std::min(start, power.size());
        const std::size_t to = std::min(from + window, power.size());
        levels.push_back(to > from ? toLoudness((sums[to] - sums[from]) / static_cast<double>(to - from)) : -HUGE_VAL);
    }
    return levels;
}

double truePeak(Sound sound) {
    std::array<std::array<double, 2 * kInterpolationReach>, kOversampling> phases;
    for (int phase = 0; phase < kOversampling; ++phase) {
        phases[phase] = interpolationTaps(phase);
    }
    const auto frames = static_cast<std::ptrdiff_t>(sound.frameCount());
    double peak = 0;
    for (int channel = 0; channel < sound.channels; ++channel) {
        const auto at = [&](std::ptrdiff_t frame) {
            // Frames beyond either end read as silence, because the taps reach past the first and
            // last sample.
            return frame >= 0 && frame < frames ? sound.samples[frame * sound.channels + channel] : 0.0F;
        };
        for (std::ptrdiff_t frame = 0; frame < frames; ++frame) {
            peak = std::max(peak, static_cast<double>(std::abs(at(frame))));
            // Phase 0 is the sample itself, taken above; phases 1 to 3 lie a quarter, a half and
            // three quarters of a sample later.
            for (int phase = 1; phase < kOversampling; ++phase) {
                double value = 0;
                for (int tap = 0; tap < 2 * kInterpolationReach; ++tap) {
                    value += phases[phase][tap] * at(frame + tap - kInterpolationReach + 1);
                }
                peak = std::max(peak, std::abs(value));
            }
        }
    }
    // This is an amplitude and not a power, hence 20: a peak of 0.5 is about -6.02 dB.
    return peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL;
}

MidSide midSide(Sound stereo) {
    MidSide split;
    for (std::size_t frame = 0; frame < stereo.frameCount(); ++frame) {
        // The indexing relies on two interleaved channels. Left 0.75 and right 0.25 give a mid of
        // 0.5 and a side of 0.25.
        const float left = stereo.samples[2 * frame];
        const float right = stereo.samples[2 * frame + 1];
        split.mid.push_back((left + right) / 2);
        split.side.push_back((left - right) / 2);
    }
    return split;
}

double monoLoudness(std::span<const float> samples, int sampleRate) {
    return integratedLoudness({.samples = samples, .channels = 1, .sampleRate = sampleRate});
}

}  // namespace support
