/// Sound in memory, and the few operations that shape, place and mix it.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace bake {

using Samples = std::vector<float>;
/// One channel, or left and right; all equally long.
using Channels = std::vector<Samples>;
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
float peakOf(const Channels& channels);

/// The root mean square of the loudest tenth of a second: short sounds that agree in it seem equally loud. Of a stereo
/// pair, the root of the summed powers, so that a sound placed anywhere measures as it does in mono.
double loudnessOf(const Samples& samples);
double loudnessOf(const Channels& channels);

void amplify(Samples& samples, const Contour& gain);

/// Scales to `loudness`, rounding off the peaks that come near `ceiling`. Both are of the sound as mono sounds are
/// played, so that a stereo pair peaks where the same sound in mono would.
void level(Channels& channels, double loudness, double ceiling);

/// Adds `source` times `gain` from frame `start` on; `mix` grows to hold it.
void mixInto(Samples& mix, const Samples& source, std::size_t start, float gain = 1);

/// Adds mono `source` to a stereo `mix` at `position`, from -1 (left) through 0 (the middle) to 1 (right). The power
/// stays the same wherever it is placed; in the middle, each side carries it 3 dB down, as a mono sound is played.
void panInto(Channels& mix, const Samples& source, std::size_t start, double position);

/// Two-pole filters; the cutoff is in hertz.
void lowPass(Samples& samples, const Contour& cutoff);
void highPass(Samples& samples, const Contour& cutoff);

/// Saturates like an amplifier whose input is `amount` times too high.
void overdrive(Samples& samples, double amount);

/// Repeats the sound every `delay`, each time `feedback` times as strong. The length stays.
void addEcho(Samples& samples, Duration delay, double feedback);

/// Adds `amount` of a small hall's reverberation. The length stays. The two sides of a stereo pair reflect
/// differently, so that the room surrounds the sound.
void addRoom(Channels& channels, double amount);

/// Drops what comes before the attack, so that the sound is heard the moment it is played.
void trimToAttack(Channels& channels);

/// Brings the last `time` of the sound down to silence.
void fadeOut(Samples& samples, Duration time);

/// Lays whatever rings past `length` over the start, so that the result repeats without a seam.
Samples foldIntoLoop(const Samples& samples, Duration length);

}  // namespace bake
