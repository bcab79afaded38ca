/// Reads mono and stereo sound files (WAV, MP3, Ogg) as 16-bit samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Time.hpp"

namespace engine {

struct SoundFormat {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t frames = 0;

    Milliseconds length() const { return Milliseconds(1000.0 * static_cast<double>(frames) / sampleRate); }
    std::int64_t frameAt(Milliseconds time) const {
        return static_cast<std::int64_t>(time.count() * sampleRate / 1000);
    }
};

/// What the mixer knows of a loaded sound.
struct Sound {
    std::filesystem::path file;
    SoundFormat format;
    bool isStream = false;
};

class SoundFile {
public:
    /// Reads the header alone. Throws when the file is missing, empty or no sound.
    explicit SoundFile(const std::filesystem::path& file);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const SoundFormat& format() const { return format_; }
    /// The interleaved samples of the next `frames` frames, or of as many as are left.
    std::vector<std::int16_t> read(std::int64_t frames);
    void seek(std::int64_t frame);

private:
    struct Decoder;

    std::unique_ptr<Decoder> decoder_;
    SoundFormat format_;
};

}  // namespace engine
