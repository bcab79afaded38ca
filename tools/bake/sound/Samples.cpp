#include "bake/sound/Samples.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

using namespace std::chrono_literals;

constexpr Duration kLoudnessWindow = 100ms;
constexpr double kLimiterKnee = 0.6;  // of the ceiling
constexpr double kFilterDamping = 1.2;
constexpr std::size_t kSweepStep = 16;  // frames
constexpr float kAttackLevel = 0.1F;    // of the peak
constexpr Duration kAttackLead = 2ms;

// Delays in frames that share no factor, so that their echoes do not pile up into a tone.
constexpr std::array<std::size_t, 6> kRoomReflections{1109, 1249, 1381, 1531, 1663, 1801};
constexpr std::array<std::size_t, 3> kRoomDiffusers{563, 347, 223};
constexpr float kRoomFeedback = 0.8F;
constexpr float kRoomDiffusion = 0.5F;
constexpr double kRoomCutoff = 5000;

enum class Band { Low, High };

// A state-variable filter, which stays stable while its cutoff sweeps.
void filter(Samples& samples, const Contour& cutoff, Band pass) {
    double bandState = 0;
    double lowState = 0;
    double g = 0;
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        if (frame % kSweepStep == 0) g = std::tan(std::numbers::pi * cutoff.at(frame) / kSampleRate);
        const double high =
            (samples[frame] - (kFilterDamping + g) * bandState - lowState) / (1 + g * (kFilterDamping + g));
        const double band = g * high + bandState;
        const double low = g * band + lowState;
        bandState = g * high + band;
        lowState = g * band + low;
        samples[frame] = static_cast<float>(pass == Band::Low ? low : high);
    }
}

void feedBack(Samples& samples, std::size_t delay, float feedback) {
    for (std::size_t frame = delay; frame < samples.size(); ++frame) {
        samples[frame] += feedback * samples[frame - delay];
    }
}

// An all-pass filter: it smears echoes in time and leaves the tone alone.
void diffuse(Samples& samples, std::size_t delay) {
    feedBack(samples, delay, kRoomDiffusion);
    for (std::size_t frame = samples.size(); frame-- > 0;) {
        samples[frame] = (frame >= delay ? samples[frame - delay] : 0) - kRoomDiffusion * samples[frame];
    }
}

}  // namespace

std::size_t toFrames(Duration time) {
    return static_cast<std::size_t>(time.count() * kSampleRate / 1000);
}

double toGain(double decibels) {
    return std::pow(10.0, decibels / 20);
}

double Contour::at(std::size_t frame) const {
    if (frame >= span || points.size() == 1) return points.back();
    const double position = static_cast<double>(frame * (points.size() - 1)) / static_cast<double>(span);
    const auto index = static_cast<std::size_t>(position);
    return std::lerp(points[index], points[index + 1], position - static_cast<double>(index));
}

float peakOf(const Samples& samples) {
    float peak = 0;
    for (const float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

double loudnessOf(const Samples& samples) {
    const std::size_t window = toFrames(kLoudnessWindow);
    double energy = 0;
    double most = 0;
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        energy += samples[frame] * samples[frame];
        if (frame >= window) energy -= samples[frame - window] * samples[frame - window];
        most = std::max(most, energy);
    }
    return std::sqrt(most / static_cast<double>(window));
}

void amplify(Samples& samples, const Contour& gain) {
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        samples[frame] *= static_cast<float>(gain.at(frame));
    }
}

void level(Samples& samples, double loudness, double ceiling) {
    amplify(samples, {{loudness / loudnessOf(samples)}});
    const double knee = kLimiterKnee * ceiling;
    const double room = ceiling - knee;
    for (float& sample : samples) {
        const double excess = std::abs(sample) - knee;
        if (excess > 0) sample = std::copysign(static_cast<float>(knee + room * std::tanh(excess / room)), sample);
    }
}

void mixInto(Samples& mix, const Samples& source, std::size_t start) {
    mix.resize(std::max(mix.size(), start + source.size()));
    for (std::size_t frame = 0; frame < source.size(); ++frame) {
        mix[start + frame] += source[frame];
    }
}

void lowPass(Samples& samples, const Contour& cutoff) {
    filter(samples, cutoff, Band::Low);
}

void highPass(Samples& samples, const Contour& cutoff) {
    filter(samples, cutoff, Band::High);
}

void overdrive(Samples& samples, double amount) {
    const double gain = amount / peakOf(samples);
    for (float& sample : samples) {
        sample = static_cast<float>(std::tanh(gain * sample));
    }
}

void addEcho(Samples& samples, Duration delay, double feedback) {
    feedBack(samples, toFrames(delay), static_cast<float>(feedback));
}

void addRoom(Samples& samples, double amount) {
    Samples room;
    for (const std::size_t delay : kRoomReflections) {
        Samples reflection = samples;
        feedBack(reflection, delay, kRoomFeedback);
        mixInto(room, reflection, delay);
    }
    room.resize(samples.size());
    for (const std::size_t delay : kRoomDiffusers) {
        diffuse(room, delay);
    }
    lowPass(room, {{kRoomCutoff}});
    amplify(room, {{amount * loudnessOf(samples) / loudnessOf(room)}});
    mixInto(samples, room, 0);
}

void trimToAttack(Samples& samples) {
    const float threshold = kAttackLevel * peakOf(samples);
    const auto attack = std::ranges::find_if(samples, [=](float sample) { return std::abs(sample) >= threshold; });
    const std::size_t lead = std::min(toFrames(kAttackLead), static_cast<std::size_t>(attack - samples.begin()));
    samples.erase(samples.begin(), attack - static_cast<std::ptrdiff_t>(lead));
    amplify(samples, {{0, 1}, lead});
}

void fadeOut(Samples& samples, Duration time) {
    const std::size_t frames = std::min(toFrames(time), samples.size());
    for (std::size_t left = 0; left < frames; ++left) {
        const float share = static_cast<float>(left) / static_cast<float>(frames);
        samples[samples.size() - 1 - left] *= share * share;
    }
}

Samples foldIntoLoop(const Samples& samples, Duration length) {
    Samples loop(toFrames(length));
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        loop[frame % loop.size()] += samples[frame];
    }
    return loop;
}

}  // namespace bake
