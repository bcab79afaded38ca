/// Reads the baked sounds back, and names them the way songs do.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "bake/sound/Samples.hpp"

namespace bake::listening {

/// The player's instruments; the index is the number of the sound upgrade that brings it.
inline constexpr std::array<std::string_view, 15> kInstruments{
    "NoUpgrades",      "CassetePlayer",        "DadsStereo",
    "GarageBand",      "WallOfSpeakers",       "FrequencyExciter",
    "TaikoDrums",      "PercussionistMonkeys", "DodecaphonicSoundReinforcement",
    "VikingMetalBand", "HyperspaceEcho",       "IlluminatiAmplifier",
    "ColossalSub",     "DubstepWizard",        "TranceGenerator"};

std::filesystem::path soundsFolder();

/// The file of the sound that a song calls `instrument` and `note`.
std::filesystem::path noteFile(std::string_view instrument, int note);

/// Throws unless the file is mono or stereo sound at the baker's rate.
Channels readChannels(const std::filesystem::path& file);
/// The same as a stereo pair, as the mixer plays it: a mono file sounds in the middle, 3 dB down on each side.
Channels readAsPlayed(const std::filesystem::path& file);
/// The same as one channel, as a phone's one speaker plays it: a stereo pair is summed, and what lies in its middle
/// comes out as it would from a mono file.
Samples readSound(const std::filesystem::path& file);

}  // namespace bake::listening
