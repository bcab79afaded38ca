/*
 * Decodes sound files through libsndfile into interleaved 16-bit samples. The constructor opens
 * the file and takes the format from its header. Reads and seeks share the open handle's position,
 * so a read goes on where the last one ended or a seek put it.
 */
#include "engine/audio/SoundFile.hpp"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>
#include <sndfile.h>

#include "engine/core/Error.hpp"

namespace engine {
namespace {

constexpr std::int64_t kFramesPerRead = 16384;

// Clamps first, as a larger value would not fit the cast, which drops the fraction: 0.5 gives
// 16383, and -1 gives -32767.
std::int16_t toSample(float level) {
    return static_cast<std::int16_t>(std::clamp(level, -1.0F, 1.0F) * INT16_MAX);
}

}  // namespace

struct SoundFile::Decoder {
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file{nullptr, sf_close};
};

SoundFile::SoundFile(const std::filesystem::path& file) : decoder_(std::make_unique<Decoder>()) {
    SF_INFO info{};
    decoder_->file.reset(sf_open(file.c_str(), SFM_READ, &info));
    if (!decoder_->file)
        throw Error(fmt::format("Cannot read the sound '{}': {}", file.string(), sf_strerror(nullptr)));
    if (info.channels > 2 || info.frames <= 0) {
        throw Error(fmt::format("Cannot read the sound '{}': it is empty or has over two channels", file.string()));
    }
    format_ = {info.channels, info.samplerate, info.frames};
}

// Defined here because the unique_ptr can delete a Decoder only where its type is complete.
SoundFile::~SoundFile() = default;

// In pieces, because a damaged header may claim any length; as floats, because lossy formats overshoot full scale.
std::vector<std::int16_t> SoundFile::read(std::int64_t frames) {
    std::vector<std::int16_t> samples;
    std::vector<float> piece(static_cast<std::size_t>(kFramesPerRead * format_.channels));
    while (frames > 0) {
        // A request for 40000 frames is read as 16384, 16384 and 7232.
        const sf_count_t got = sf_readf_float(decoder_->file.get(), piece.data(), std::min(frames, kFramesPerRead));
        // At the end of the file the result stays short, or empty.
        if (got <= 0) break;
        const std::ptrdiff_t count = got * format_.channels;
        samples.resize(samples.size() + static_cast<std::size_t>(count));
        std::transform(piece.begin(), piece.begin() + count, samples.end() - count, toSample);
        frames -= got;
    }
    return samples;
}

void SoundFile::seek(std::int64_t frame) {
    sf_seek(decoder_->file.get(), frame, SEEK_SET);
}

}  // namespace engine
