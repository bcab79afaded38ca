#include "engine/audio/Mastering.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Recording.hpp"

namespace engine {
namespace {

constexpr double kRate = Recording::kSampleRate;
/// The leveller measures the mix in blocks of a tenth of a second and follows it over a few seconds, so that a note
/// now and then, or a burst of them, moves its measure little.
constexpr std::size_t kBlockFrames = Recording::kSampleRate / 10;
constexpr double kBlockSeconds = 0.1;
constexpr double kFollowSeconds = 4;
/// Blocks quieter than this, a second of them running, are silence, a pause or a suspended game: the leveller holds
/// its gain through them.
constexpr double kSilenceLufs = -50;
constexpr int kSilentBlocks = 10;
/// Until it has heard this much of the mix, the leveller moves quickly to where the mix sits.
constexpr int kSettlingBlocks = 40;
constexpr double kSettlingDbPerSecond = 3;

/// The limiter's release, over which a dipped gain comes back, so that it does not follow the waveform.
constexpr double kReleaseSeconds = 0.08;
/// True peaks are looked for at three points between each two frames, interpolated over eight frames around them.
constexpr int kBetween = 3;
constexpr int kReachBefore = 3;
constexpr int kReachAfter = 4;
constexpr std::size_t kAverageFrames = Master::kLookaheadFrames - kReachAfter + 1;

double gainOf(double decibels) {
    return std::pow(10.0, decibels / 20);
}

double loudnessOf(double power) {
    return -0.691 + 10 * std::log10(std::max(power, 1e-20));
}

/// The interpolation taps for each point between two frames: a sinc under a Hann window, summing to one.
using Taps = std::array<std::array<double, kReachBefore + kReachAfter + 1>, kBetween>;
Taps interpolationTaps() {
    Taps taps{};
    constexpr double kWindow = kReachAfter + 1;
    for (int point = 0; point < kBetween; ++point) {
        const double offset = (point + 1.0) / (kBetween + 1);
        double sum = 0;
        for (int tap = -kReachBefore; tap <= kReachAfter; ++tap) {
            const double u = offset - tap;
            const double sinc = std::sin(std::numbers::pi * u) / (std::numbers::pi * u);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * u / kWindow);
            sum += taps[point][tap + kReachBefore] = sinc * window;
        }
        for (double& each : taps[point]) {
            each /= sum;
        }
    }
    return taps;
}
const Taps kTaps = interpolationTaps();

}  // namespace

double Master::Biquad::apply(double x) {
    const double y = c[0] * x + state[0];
    state[0] = c[1] * x - c[3] * y + state[1];
    state[1] = c[2] * x - c[4] * y;
    return y;
}

Master::Master(const Mastering& settings)
    : settings_(settings),
      ceiling_(gainOf(settings.ceilingDbtp)),
      ring_(2 * kLookaheadFrames),
      written_(ring_.size()),
      heldRing_(kAverageFrames, 1.0),
      heldSum_(static_cast<double>(kAverageFrames)) {
    // The loudness meters' K-weighting: a high shelf of some 4 dB from 1.7 kHz, and a high pass at 38 Hz.
    const auto k = [](double hertz) { return std::tan(std::numbers::pi * hertz / kRate); };
    const double shelfK = k(1681.974450955533);
    constexpr double kShelfQ = 0.7071752369554196;
    const double vh = gainOf(3.999843853973347);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double shelfA0 = 1 + shelfK / kShelfQ + shelfK * shelfK;
    const Biquad shelf{.c = {(vh + vb * shelfK / kShelfQ + shelfK * shelfK) / shelfA0,
                             2 * (shelfK * shelfK - vh) / shelfA0,
                             (vh - vb * shelfK / kShelfQ + shelfK * shelfK) / shelfA0,
                             2 * (shelfK * shelfK - 1) / shelfA0, (1 - shelfK / kShelfQ + shelfK * shelfK) / shelfA0}};
    const double passK = k(38.13547087602444);
    constexpr double kPassQ = 0.5003270373238773;
    const double passA0 = 1 + passK / kPassQ + passK * passK;
    const Biquad highPass{
        .c = {1, -2, 1, 2 * (passK * passK - 1) / passA0, (1 - passK / kPassQ + passK * passK) / passA0}};
    shelf_.fill(shelf);
    highPass_.fill(highPass);
}

void Master::process(std::span<float> samples, std::vector<float>* gains) {
    const double release = 1 - std::exp(-1 / (kReleaseSeconds * kRate));
    for (std::size_t frame = 0; frame + 1 < samples.size(); frame += 2) {
        const std::array<float, 2> in{samples[frame], samples[frame + 1]};
        measure(in);
        levelGain_ += levelStep_;
        ring_[written_ % ring_.size()] = {
            .sample = {static_cast<float>(in[0] * levelGain_), static_cast<float>(in[1] * levelGain_)},
            .level = static_cast<float>(levelGain_)};
        ++written_;

        // The newest frame completes the interpolation after the frame `kReachAfter` before it.
        const std::size_t judged = written_ - 1 - kReachAfter;
        const float allowed = allowedAt(kReachAfter);
        while (!minima_.empty() && minima_.back().second >= allowed) {
            minima_.pop_back();
        }
        minima_.emplace_back(judged, allowed);
        const std::size_t out = judged + 1 - kAverageFrames;
        while (minima_.front().first < out) {
            minima_.pop_front();
        }
        held_ = std::min<double>(minima_.front().second, held_ + (1 - held_) * release);
        double& oldest = heldRing_[out % kAverageFrames];
        heldSum_ += held_ - oldest;
        oldest = held_;
        const double limit = std::min(heldSum_ / kAverageFrames, 1.0);

        const Frame& leaving = at(written_ - 1 - out);
        samples[frame] = static_cast<float>(leaving.sample[0] * limit);
        samples[frame + 1] = static_cast<float>(leaving.sample[1] * limit);
        if (gains != nullptr) gains->push_back(static_cast<float>(leaving.level * limit));
    }
}

float Master::allowedAt(std::size_t age) const {
    double peak = 0;
    for (std::size_t channel = 0; channel < 2; ++channel) {
        peak = std::max(peak, static_cast<double>(std::abs(at(age).sample[channel])));
        for (const auto& taps : kTaps) {
            double value = 0;
            for (int tap = -kReachBefore; tap <= kReachAfter; ++tap) {
                value += taps[tap + kReachBefore] * at(age - tap).sample[channel];
            }
            peak = std::max(peak, std::abs(value));
        }
    }
    return peak > ceiling_ ? static_cast<float>(ceiling_ / peak) : 1.0F;
}

double Master::heardLufs() const {
    return loudnessOf(power_);
}

void Master::measure(const std::array<float, 2>& frame) {
    for (std::size_t channel = 0; channel < 2; ++channel) {
        const double weighted = highPass_[channel].apply(shelf_[channel].apply(frame[channel]));
        blockPower_ += weighted * weighted;
    }
    if (++blockFrames_ == kBlockFrames) endBlock();
}

void Master::endBlock() {
    const double power = blockPower_ / static_cast<double>(blockFrames_);
    blockPower_ = 0;
    blockFrames_ = 0;
    levelGain_ = levelTarget_;
    levelStep_ = 0;
    // The rests between a song's beats belong to the mix; only a silence of a second or more is no mix at all.
    silentBlocks_ = loudnessOf(power) < kSilenceLufs ? silentBlocks_ + 1 : 0;
    if (silentBlocks_ >= kSilentBlocks) return;

    ++heardBlocks_;
    const double follow = std::max(1.0 / heardBlocks_, 1 - std::exp(-kBlockSeconds / kFollowSeconds));
    power_ += (power - power_) * follow;
    const double wanted = std::clamp(settings_.loudness - loudnessOf(power_), -settings_.rangeDb, settings_.rangeDb);
    const double rate = heardBlocks_ <= kSettlingBlocks ? kSettlingDbPerSecond : settings_.dbPerSecond;
    levelDb_ += std::clamp(wanted - levelDb_, -rate * kBlockSeconds, rate * kBlockSeconds);
    levelTarget_ = gainOf(levelDb_);
    levelStep_ = (levelTarget_ - levelGain_) / static_cast<double>(kBlockFrames);
}

}  // namespace engine
