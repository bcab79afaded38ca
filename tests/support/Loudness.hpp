/// Measures sound as a broadcast meter does: integrated loudness in LUFS (K-weighted, gated 400 ms blocks), true peak
/// in dBTP (four times oversampled), and the width of a stereo image.
#pragma once

#include <span>
#include <vector>

namespace support {

inline constexpr double kSilentLoudness = -70;  // LUFS, the absolute gate

/// Sound in memory: the frames in turn, each with one sample for every channel.
struct Sound {
    std::span<const float> samples;
    int channels = 2;
    int sampleRate = 44100;

    std::size_t frameCount() const { return samples.size() / static_cast<std::size_t>(channels); }
};

/// The loudness of the 400 ms blocks that pass the absolute and relative gates; `kSilentLoudness` when none does.
double integratedLoudness(Sound sound);
/// The loudness of each `window`, one every `step`, ungated: the level over time.
std::vector<double> loudnessOverTime(Sound sound, double windowSeconds = 3, double stepSeconds = 1);
/// How a level is heard: as a loudness meter hears it, or plainly, as the root of the mean square (in dB, with the
/// same offset, so that the two agree at 1 kHz).
enum class Weighting { K, Flat };

/// The ungated loudness of the `windowSeconds` from each of `starts`, a frame; a window that runs past the end is cut
/// short there.
std::vector<double> loudnessFrom(Sound sound, std::span<const std::size_t> starts, double windowSeconds,
                                 Weighting weighting = Weighting::K);
/// The highest peak between the samples, in decibels of full scale.
double truePeak(Sound sound);

/// (L + R) / 2 and (L - R) / 2 of a stereo sound, each as one channel.
struct MidSide {
    std::vector<float> mid;
    std::vector<float> side;
};
MidSide midSide(Sound stereo);

/// `integratedLoudness` of a single channel.
double monoLoudness(std::span<const float> samples, int sampleRate = 44100);

}  // namespace support
