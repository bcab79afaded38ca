#include "Listening.hpp"

#include <memory>

#include <fmt/format.h>
#include <sndfile.h>

#include "engine/core/Error.hpp"
#include "support/Folders.hpp"

namespace bake::listening {

std::filesystem::path soundsFolder() {
    return support::resourceDirectory() / "assets/Sounds";
}

std::filesystem::path noteFile(std::string_view instrument, int note) {
    constexpr std::array kDrums{"BB", "CX", "HH1", "HH2", "BB+CX", "BB+HH", "CX+HH", "HH2", "crash", "clap"};
    constexpr std::array kLetters{"C", "D", "E", "F", "G", "A", "B", "C2"};
    const auto backing = soundsFolder() / "Rhythm/Bg";
    if (instrument == "Drums") return backing / fmt::format("snd_drum_{}.mp3", kDrums.at(note - 1));
    if (instrument == "Synthbass") return backing / fmt::format("snd_synthbass01_{}.mp3", kLetters.at(note - 1));
    if (instrument == "SynthA") return backing / fmt::format("snd_synth01_{}.mp3", kLetters.at(note - 1));
    return soundsFolder() / fmt::format("Rhythm/Player/{}{}.wav", instrument, note);
}

Samples readSound(const std::filesystem::path& file) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open(file.c_str(), SFM_READ, &info), sf_close);
    engine::require(sound && info.channels == 1 && info.samplerate == kSampleRate, "cannot read " + file.string());
    Samples samples(info.frames);
    samples.resize(sf_readf_float(sound.get(), samples.data(), info.frames));
    return samples;
}

}  // namespace bake::listening
