/*
 * Finds baked sound files by instrument and note and decodes them into float samples. All reading
 * goes through readChannels, which checks the format; the other two readers turn its result into a
 * stereo pair or a single channel. Their factors of 1/√2 match, so a mono sound keeps its level
 * whichever way it is heard.
 */
#include "Listening.hpp"

#include <memory>
#include <numbers>

#include <fmt/format.h>
#include <sndfile.h>

#include "engine/core/Error.hpp"
#include "support/Folders.hpp"

namespace bake::listening {

std::filesystem::path soundsFolder() {
    return support::resourceDirectory() / "assets/Sounds";
}

std::filesystem::path noteFile(std::string_view instrument, int note) {
    // Notes count from 1, and at() throws for a note outside the table. Notes 4 and 8 of the drums
    // share one file.
    constexpr std::array kDrums{"BB", "CX", "HH1", "HH2", "BB+CX", "BB+HH", "CX+HH", "HH2", "crash", "clap"};
    constexpr std::array kLetters{"C", "D", "E", "F", "G", "A", "B", "C2"};
    const auto backing = soundsFolder() / "Rhythm/Bg";
    if (instrument == "Drums") return backing / fmt::format("snd_drum_{}.mp3", kDrums.at(note - 1));
    if (instrument == "Synthbass") return backing / fmt::format("snd_synthbass01_{}.mp3", kLetters.at(note - 1));
    if (instrument == "SynthA") return backing / fmt::format("snd_synth01_{}.mp3", kLetters.at(note - 1));
    return soundsFolder() / fmt::format("Rhythm/Player/{}{}.wav", instrument, note);
}

Channels readChannels(const std::filesystem::path& file) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open(file.c_str(), SFM_READ, &info), sf_close);
    // The handle is tested first, since the format fields mean something only after a successful
    // open. Nothing is resampled, so another rate is refused.
    engine::require(sound && info.channels <= 2 && info.samplerate == kSampleRate, "cannot read " + file.string());
    Samples interleaved(info.frames * info.channels);
    // The header's frame count may exceed what can be decoded; the buffer is cut to the frames
    // really read.
    interleaved.resize(sf_readf_float(sound.get(), interleaved.data(), info.frames) * info.channels);
    Channels channels(info.channels);
    for (std::size_t sample = 0; sample < interleaved.size(); ++sample) {
        channels[sample % channels.size()].push_back(interleaved[sample]);
    }
    return channels;
}

Channels readAsPlayed(const std::filesystem::path& file) {
    Channels channels = readChannels(file);
    if (channels.size() == 2) return channels;
    amplify(channels.front(), {{1 / std::numbers::sqrt2}});
    return {channels.front(), channels.front()};
}

Samples readSound(const std::filesystem::path& file) {
    Channels channels = readChannels(file);
    if (channels.size() == 1) return std::move(channels.front());
    Samples mid(channels.front().size());
    for (std::size_t frame = 0; frame < mid.size(); ++frame) {
        // A mono sample of 0.5 played as a pair is 0.354 on each side; the sum 0.707 divided by √2
        // gives 0.5 again.
        mid[frame] = (channels[0][frame] + channels[1][frame]) / std::numbers::sqrt2_v<float>;
    }
    return mid;
}

}  // namespace bake::listening
