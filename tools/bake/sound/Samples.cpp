/*
 * Processes sounds held as float samples, one vector for each channel, mostly in place. Times
 * become frames through toFrames, and values that may change over a sound, such as gains and
 * cutoffs, come from a Contour read frame by frame. Echo and room are built from the same feedback
 * loop, and the room adds all-pass and low-pass filters. Most steps keep the length of a sound;
 * mixing can extend it and trimming shortens it. Functions that take Channels treat them as
 * equally long.
 */
#include "bake/sound/Samples.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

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
// The right side of a stereo room: as long again, at other delays, so that the sides differ yet sum without a tone.
constexpr std::array<std::size_t, 6> kRightRoomReflections{1151, 1289, 1427, 1579, 1699, 1847};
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
        // The tangent is costly, so a moving cutoff is followed in steps of 16 frames. Frame 0
        // sets the first value. The cutoff has to stay below half the sample rate, where the
        // tangent runs off to infinity.
        if (frame % kSweepStep == 0) g = std::tan(std::numbers::pi * cutoff.at(frame) / kSampleRate);
        // Solves the feedback loop for this frame directly instead of using the previous frame's
        // output. With a constant input the states settle until `high` is 0 and `low` equals the
        // input.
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
    // Going forwards, each frame reads a value that already holds earlier echoes, so they repeat:
    // a click of 1 with feedback 0.8 returns as 0.8, then 0.64. The sound does not grow, and
    // echoes past its end are lost.
    for (std::size_t frame = delay; frame < samples.size(); ++frame) {
        samples[frame] += feedback * samples[frame - delay];
    }
}

// An all-pass filter: it smears echoes in time and leaves the tone alone.
void diffuse(Samples& samples, std::size_t delay) {
    feedBack(samples, delay, kRoomDiffusion);
    // Goes backwards, so that the earlier frame it reads has not been overwritten yet. A click of
    // 1 comes out as -0.5, then 0.75 and 0.375, one delay apart.
    for (std::size_t frame = samples.size(); frame-- > 0;) {
        samples[frame] = (frame >= delay ? samples[frame - delay] : 0) - kRoomDiffusion * samples[frame];
    }
}

/// The root of the largest mean of `powerAt` over a window; `powerAt(frame)` is the power of one frame.
template <typename Power>
double loudestWindow(std::size_t frames, Power powerAt) {
    const std::size_t window = toFrames(kLoudnessWindow);
    double energy = 0;
    double most = 0;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        energy += powerAt(frame);
        // A running sum: the frame that leaves the window is subtracted again, so `powerAt` must
        // give the same value both times.
        if (frame >= window) energy -= powerAt(frame - window);
        most = std::max(most, energy);
    }
    // Divides by the full window even if the sound is shorter, so a steady 50 ms sound of power 1
    // measures about 0.71.
    return std::sqrt(most / static_cast<double>(window));
}

Samples roomOf(const Samples& dry, std::span<const std::size_t> reflections) {
    Samples room;
    for (const std::size_t delay : reflections) {
        Samples reflection = dry;
        feedBack(reflection, delay, kRoomFeedback);
        // Each reflection starts one delay late, so the result holds no direct sound.
        mixInto(room, reflection, delay);
    }
    // Cuts off what the delays added, which keeps the room as long as the dry sound. A tail is
    // heard only as far as that sound has silence at its end.
    room.resize(dry.size());
    for (const std::size_t delay : kRoomDiffusers) {
        diffuse(room, delay);
    }
    lowPass(room, {{kRoomCutoff}});
    return room;
}

Samples midOf(const Channels& channels) {
    Samples mid(channels.front().size());
    for (const Samples& channel : channels) {
        mixInto(mid, channel, 0, 1.0F / static_cast<float>(channels.size()));
    }
    return mid;
}

}  // namespace

// Durations count in milliseconds here, and a fraction of a frame is dropped.
std::size_t toFrames(Duration time) {
    return static_cast<std::size_t>(time.count() * kSampleRate / 1000);
}

// 20 dB gives a factor of 10, and -6 dB about 0.5.
double toGain(double decibels) {
    return std::pow(10.0, decibels / 20);
}

double Contour::at(std::size_t frame) const {
    // Also keeps `index + 1` within the points and avoids dividing by a span of 0. For points 0,
    // 1, 0 over a span of 100, frame 75 lies at position 1.5 and gives 0.5.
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

float peakOf(const Channels& channels) {
    float peak = 0;
    for (const Samples& channel : channels) {
        peak = std::max(peak, peakOf(channel));
    }
    return peak;
}

double loudnessOf(const Samples& samples) {
    return loudestWindow(samples.size(), [&](std::size_t frame) { return samples[frame] * samples[frame]; });
}

// Adds the power of the channels, so a sound panned to the middle, at 0.707 on each side, measures
// as loud as it does in mono.
double loudnessOf(const Channels& channels) {
    return loudestWindow(channels.front().size(), [&](std::size_t frame) {
        double power = 0;
        for (const Samples& channel : channels) {
            power += channel[frame] * channel[frame];
        }
        return power;
    });
}

void amplify(Samples& samples, const Contour& gain) {
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        samples[frame] *= static_cast<float>(gain.at(frame));
    }
}

void level(Channels& channels, double loudness, double ceiling) {
    const Contour gain{{loudness / loudnessOf(channels)}};
    // Each side of a pair carries a sound in the middle 3 dB down, as a mono sound is played.
    if (channels.size() == 2) ceiling /= std::numbers::sqrt2;
    // Samples below the knee pass unchanged, and those above bend towards the ceiling without
    // exceeding it. With a ceiling of 1, the knee is 0.6 and a sample of 1.0 becomes 0.6 + 0.4 *
    // tanh(1), about 0.9.
    const double knee = kLimiterKnee * ceiling;
    const double room = ceiling - knee;
    for (Samples& samples : channels) {
        amplify(samples, gain);
        for (float& sample : samples) {
            const double excess = std::abs(sample) - knee;
            if (excess > 0) sample = std::copysign(static_cast<float>(knee + room * std::tanh(excess / room)), sample);
        }
    }
}

void mixInto(Samples& mix, const Samples& source, std::size_t start, float gain) {
    // Grows the mix with silence where needed and never shortens it.
    mix.resize(std::max(mix.size(), start + source.size()));
    for (std::size_t frame = 0; frame < source.size(); ++frame) {
        mix[start + frame] += gain * source[frame];
    }
}

void panInto(Channels& mix, const Samples& source, std::size_t start, double position) {
    // Maps -1..1 to a quarter circle, where the squares of both gains add up to 1: -1 is left
    // only, 0 gives 0.707 on each side. `mix` needs two channels.
    const double angle = std::numbers::pi / 4 * (1 + std::clamp(position, -1.0, 1.0));
    mixInto(mix.at(0), source, start, static_cast<float>(std::cos(angle)));
    mixInto(mix.at(1), source, start, static_cast<float>(std::sin(angle)));
}

void lowPass(Samples& samples, const Contour& cutoff) {
    filter(samples, cutoff, Band::Low);
}

void highPass(Samples& samples, const Contour& cutoff) {
    filter(samples, cutoff, Band::High);
}

void overdrive(Samples& samples, double amount) {
    // Dividing by the peak makes the effect independent of the input level: the peak always ends
    // at tanh(amount), about 0.96 for an amount of 2.
    const double gain = amount / peakOf(samples);
    for (float& sample : samples) {
        sample = static_cast<float>(std::tanh(gain * sample));
    }
}

void addEcho(Samples& samples, Duration delay, double feedback) {
    feedBack(samples, toFrames(delay), static_cast<float>(feedback));
}

void addRoom(Channels& channels, double amount) {
    // Taken before the loop, so that the room added to the left side does not feed the right one.
    const Samples dry = midOf(channels);
    const std::array<std::span<const std::size_t>, 2> sides{kRoomReflections, kRightRoomReflections};
    for (std::size_t side = 0; side < channels.size(); ++side) {
        Samples room = roomOf(dry, sides.at(side));
        // `amount` is the loudness of the room relative to the dry sound: 0.3 makes it 30 percent
        // as loud.
        amplify(room, {{amount * loudnessOf(dry) / loudnessOf(room)}});
        mixInto(channels[side], room, 0);
    }
}

void trimToAttack(Channels& channels) {
    const float threshold = kAttackLevel * peakOf(channels);
    std::size_t attack = channels.front().size();
    for (const Samples& samples : channels) {
        const auto loud = std::ranges::find_if(samples, [=](float sample) { return std::abs(sample) >= threshold; });
        // The earliest attack of all channels counts, and each loses the same number of frames, so
        // the sides stay aligned.
        attack = std::min(attack, static_cast<std::size_t>(loud - samples.begin()));
    }
    // A sound that starts at once has less lead to keep. The lead that remains is faded in from 0
    // to avoid a click, and with a lead of 0 the contour is 1 throughout.
    const std::size_t lead = std::min(toFrames(kAttackLead), attack);
    for (Samples& samples : channels) {
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(attack - lead));
        amplify(samples, {{0, 1}, lead});
    }
}

void fadeOut(Samples& samples, Duration time) {
    const std::size_t frames = std::min(toFrames(time), samples.size());
    // Counts from the end. Over 4 frames the factors are 9/16, 1/4, 1/16 and 0, so the last sample
    // is silent.
    for (std::size_t left = 0; left < frames; ++left) {
        const float share = static_cast<float>(left) / static_cast<float>(frames);
        samples[samples.size() - 1 - left] *= share * share;
    }
}

Samples foldIntoLoop(const Samples& samples, Duration length) {
    Samples loop(toFrames(length));
    for (std::size_t frame = 0; frame < samples.size(); ++frame) {
        // What rings on past the loop's end is added to its start, so the tail carries over the
        // seam: in a loop of 100 frames, frame 250 lands on 50.
        loop[frame % loop.size()] += samples[frame];
    }
    return loop;
}

}  // namespace bake
