/// Mixed sound held in memory, and its WAV file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace engine {

struct Recording {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    /// Left and right in turn; full scale is -1 to 1.
    std::vector<float> samples;
    /// With mastering, the gain that the mix was given at each frame, so that a part of it mixed on its own can be
    /// given the same; otherwise empty.
    std::vector<float> gains;

    std::size_t frameCount() const { return samples.size() / kChannels; }
    /// The largest magnitude of any sample.
    double peak() const;
};

/// Writes 16-bit stereo; throws when the file cannot be written.
void writeWav(const Recording& recording, const std::filesystem::path& file);

}  // namespace engine
