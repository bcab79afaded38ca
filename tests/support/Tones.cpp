#include "support/Tones.hpp"

#include <cmath>
#include <numbers>

#include "engine/audio/Recording.hpp"

namespace support {

std::filesystem::path writeTone(const std::filesystem::path& file, engine::Milliseconds length, double hertz) {
    using engine::Recording;
    Recording tone;
    const auto frames = static_cast<int>(length.count() * Recording::kSampleRate / 1000);
    for (int frame = 0; frame < frames; ++frame) {
        const double level = kToneLevel * std::sin(2 * std::numbers::pi * hertz * frame / Recording::kSampleRate);
        tone.samples.insert(tone.samples.end(), Recording::kChannels, static_cast<float>(level));
    }
    std::filesystem::create_directories(file.parent_path());
    engine::writeWav(tone, file);
    return file;
}

}  // namespace support
