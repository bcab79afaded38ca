/*
 * Writes sine tones as wave files: one through the engine's recording writer, the other byte by
 * byte as 16-bit mono. Both work out the number of frames from the length and the sample rate,
 * create the parent folders, and return the path they were given.
 */
#include "support/Tones.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/audio/Recording.hpp"
#include "engine/core/Error.hpp"

namespace support {

std::filesystem::path writeTone(const std::filesystem::path& file, engine::Milliseconds length, double hertz) {
    using engine::Recording;
    Recording tone;
    // The cast drops a part of a frame, so a tone is never longer than asked.
    const auto frames = static_cast<int>(length.count() * Recording::kSampleRate / 1000);
    for (int frame = 0; frame < frames; ++frame) {
        const double level = kToneLevel * std::sin(2 * std::numbers::pi * hertz * frame / Recording::kSampleRate);
        // The same level goes to every channel of the frame, side by side.
        tone.samples.insert(tone.samples.end(), Recording::kChannels, static_cast<float>(level));
    }
    std::filesystem::create_directories(file.parent_path());
    engine::writeWav(tone, file);
    return file;
}

std::filesystem::path writeMonoTone(const std::filesystem::path& file, engine::Milliseconds length, double hertz) {
    using engine::Recording;
    const auto frames = static_cast<std::uint32_t>(length.count() * Recording::kSampleRate / 1000);
    std::vector<std::int16_t> samples;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double level = kToneLevel * std::sin(2 * std::numbers::pi * hertz * frame / Recording::kSampleRate);
        // Scaled so that a level of 1 still fits 16 bits; 0.5 becomes 16384.
        samples.push_back(static_cast<std::int16_t>(std::lround(level * 32767)));
    }
    // Lowest byte first, as the format wants, whatever the machine's own order: 0x0102 in two
    // bytes goes out as 02, 01.
    const auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int byte = 0; byte < bytes; ++byte) {
            out.put(static_cast<char>((value >> (8 * byte)) & 0xFF));
        }
    };
    constexpr std::uint32_t kRate = Recording::kSampleRate;
    const std::uint32_t dataBytes = frames * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
    // data chunk's header, and the samples. For 100 frames that is 236.
    put(out, 36 + dataBytes, 4);
    out << "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // one channel
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out << "data";
    put(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        put(out, static_cast<std::uint16_t>(sample), 2);
    }
    engine::require(out.good(), "Cannot write the tone");
    return file;
}

}  // namespace support
