#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Mastering.hpp"
#include "engine/audio/Recording.hpp"
#include "support/Loudness.hpp"

namespace engine {
namespace {

constexpr int kRate = Recording::kSampleRate;

/// `seconds` of a 1 kHz stereo sine at `lufs`, which a loudness meter reads at that level, continuing `samples`.
void addTone(std::vector<float>& samples, double lufs, double seconds, double hertz = 1000) {
    const double amplitude = std::pow(10.0, lufs / 20);
    const std::size_t first = samples.size() / 2;
    for (std::size_t frame = first; frame < first + static_cast<std::size_t>(seconds * kRate); ++frame) {
        const auto value = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * frame / kRate));
        samples.insert(samples.end(), 2, value);
    }
}

void addSilence(std::vector<float>& samples, double seconds) {
    samples.resize(samples.size() + 2 * static_cast<std::size_t>(seconds * kRate), 0.0F);
}

/// The gain, dB, that frames `from` to `to` seconds were given.
double gainDbAt(const std::vector<float>& gains, double seconds) {
    return 20 * std::log10(gains.at(static_cast<std::size_t>(seconds * kRate)));
}

double loudnessBetween(const std::vector<float>& samples, double from, double to) {
    const auto at = [&](double seconds) { return samples.begin() + 2 * static_cast<std::ptrdiff_t>(seconds * kRate); };
    return support::integratedLoudness({.samples = std::vector<float>(at(from), at(to))});
}

struct Mastered {
    std::vector<float> samples;
    std::vector<float> gains;
};

Mastered master(std::vector<float> samples, const Mastering& settings = {}) {
    Master master(settings);
    Mastered out{.samples = std::move(samples)};
    // In the pieces that the mixer hands it.
    for (std::size_t from = 0; from < out.samples.size(); from += 2 * 368) {
        master.process(std::span(out.samples).subspan(from, std::min<std::size_t>(2 * 368, out.samples.size() - from)),
                       &out.gains);
    }
    return out;
}

TEST(Mastering, LevelsTheMixTowardItsLoudnessWithinItsRange) {
    struct Case {
        double in;
        double out;
    };
    // -18 LUFS, lifted or lowered by at most 3 dB.
    for (const auto [in, out] : {Case{-20, -18}, Case{-16.5, -18}, Case{-24, -21}, Case{-12, -15}}) {
        SCOPED_TRACE(in);
        std::vector<float> samples;
        addTone(samples, in, 40);
        EXPECT_NEAR(loudnessBetween(master(samples).samples, 30, 40), out, 0.1);
    }
}

TEST(Mastering, SettlesWithinSecondsThenMovesTooSlowlyForAGapToHear) {
    std::vector<float> samples;
    addTone(samples, -19, 30);
    addTone(samples, -21, 40);
    const Mastered mastered = master(samples);
    EXPECT_NEAR(loudnessBetween(mastered.samples, 2, 4), -18, 0.5) << "at the mix's level within seconds";
    // A mix 2 dB quieter, as when the player stops tapping or a quieter song starts: 0.15 dB a second at most.
    EXPECT_LT(gainDbAt(mastered.gains, 33.2) - gainDbAt(mastered.gains, 30), 0.5);
    EXPECT_GT(gainDbAt(mastered.gains, 33.2) - gainDbAt(mastered.gains, 30), 0.1);
    EXPECT_NEAR(loudnessBetween(mastered.samples, 60, 70), -18, 0.2);
    double steepest = 0;
    for (std::size_t frame = 1; frame < mastered.gains.size(); ++frame) {
        steepest = std::max(steepest, double{std::abs(mastered.gains[frame] - mastered.gains[frame - 1])});
    }
    EXPECT_LT(steepest, 1e-5) << "the gain glides, sample by sample";
}

TEST(Mastering, HoldsItsGainThroughSilence) {
    std::vector<float> samples;
    addTone(samples, -20, 20);
    addSilence(samples, 20);
    addTone(samples, -20, 1);
    const Mastered mastered = master(samples);
    // Within a second it knows the silence for what it is, and the tone comes back as loud as it went.
    EXPECT_NEAR(gainDbAt(mastered.gains, 40.5), gainDbAt(mastered.gains, 19.9), 0.2);
}

TEST(Mastering, KeepsTruePeaksUnderTheCeilingAndLeavesTheRestAsLevelled) {
    std::vector<float> samples;
    addTone(samples, -30, 5);
    // Full scale at a quarter of the rate, whose crests fall between the samples, then a quiet tone again.
    for (int frame = 0; frame < kRate; ++frame) {
        const auto value = static_cast<float>(std::sin(std::numbers::pi / 2 * frame + std::numbers::pi / 4));
        samples.insert(samples.end(), 2, value);
    }
    addTone(samples, -30, 5);
    const Mastered mastered = master(samples, {.rangeDb = 0});
    EXPECT_LE(support::truePeak({.samples = mastered.samples}), -1.45);
    EXPECT_GT(support::truePeak({.samples = mastered.samples}), -1.8) << "as loud as the ceiling lets it";
    // Away from the peak, the limiter leaves the mix alone: each frame is the one that came in a lookahead before.
    for (const double seconds : {4.0, 10.0}) {
        const auto frame = static_cast<std::size_t>(seconds * kRate);
        EXPECT_FLOAT_EQ(mastered.gains[frame], 1);
        EXPECT_FLOAT_EQ(mastered.samples[2 * frame], samples[2 * (frame - Master::kLookaheadFrames)]);
    }
    // And what it gave each frame is what it tells.
    for (std::size_t frame = Master::kLookaheadFrames; frame < mastered.gains.size(); frame += 97) {
        EXPECT_NEAR(mastered.samples[2 * frame],
                    mastered.gains[frame] * samples[2 * (frame - Master::kLookaheadFrames)], 1e-6);
    }
}

}  // namespace
}  // namespace engine
