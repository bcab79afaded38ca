/*
 * Measures the loudest sample of a mix and saves the mix through libsndfile, which turns its
 * floats into 16-bit integers.
 */
#include "engine/audio/Recording.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>
#include <sndfile.h>

#include "engine/core/Error.hpp"

namespace engine {

double Recording::peak() const {
    float largest = 0;
    for (const float sample : samples) {
        largest = std::max(largest, std::abs(sample));
    }
    return largest;
}

void writeWav(const Recording& recording, const std::filesystem::path& file) {
    SF_INFO info{.samplerate = Recording::kSampleRate,
                 .channels = Recording::kChannels,
                 .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> output(sf_open(file.c_str(), SFM_WRITE, &info), sf_close);
    const auto frames = static_cast<sf_count_t>(recording.frameCount());
    // Samples may exceed full scale; without clipping they would wrap round to the opposite sign
    // in the conversion.
    if (output) sf_command(output.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // A short write fails too. After a failed open the handle is null, for which libsndfile gives
    // the open's error.
    if (!output || sf_writef_float(output.get(), recording.samples.data(), frames) != frames) {
        throw Error(fmt::format("Cannot write '{}': {}", file.string(), sf_strerror(output.get())));
    }
}

}  // namespace engine
