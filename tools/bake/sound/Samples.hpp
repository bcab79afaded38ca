/// Mono sound in memory, and the few operations that shape and mix it.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace bake {

using Samples = std::vector<float>;
using Duration = std::chrono::milliseconds;

inline constexpr int kSampleRate = 44100;

std::size_t toFrames(Duration time);

/// The factor that `decibels` stands for.
double toGain(double decibels);

/// A value that glides through `points`, spread evenly over `span` frames, and then stays at the last.
struct Contour {
    std::vector<double> points;
    std::size_t span = 1;

    double at(std::size_t frame) const;
};

float peakOf(const Samples& samples);

/// The root mean square of the loudest tenth of a second: short sounds that agree in it seem equally loud.
double loudnessOf(const Samples& samples);

void amplify(Samples& samples, const Contour& gain);

/// Scales to `loudness`, rounding off the peaks that come near `ceiling`.
void level(Samples& samples, double loudness, double ceiling);

/// Adds `source` from frame `start` on; `mix` grows to hold it.
void mixInto(Samples& mix, const Samples& source, std::size_t start);

/// Two-pole filters; the cutoff is in hertz.
void lowPass(Samples& samples, const Contour& cutoff);
void highPass(Samples& samples, const Contour& cutoff);

/// Saturates like an amplifier whose input is `amount` times too high.
void overdrive(Samples& samples, double amount);

/// Repeats the sound every `delay`, each time `feedback` times as strong. The length stays.
void addEcho(Samples& samples, Duration delay, double feedback);

/// Adds `amount` of a small hall's reverberation. The length stays.
void addRoom(Samples& samples, double amount);

/// Drops what comes before the attack, so that the sound is heard the moment it is played.
void trimToAttack(Samples& samples);

/// Brings the last `time` of the sound down to silence.
void fadeOut(Samples& samples, Duration time);

/// Lays whatever rings past `length` over the start, so that the result repeats without a seam.
Samples foldIntoLoop(const Samples& samples, Duration length);

}  // namespace bake
