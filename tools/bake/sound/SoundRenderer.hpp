/// Turns a recipe into finished, levelled sound, and sound into a file.
#pragma once

#include <filesystem>

#include "bake/sound/Samples.hpp"
#include "bake/sound/SoundRecipe.hpp"

namespace bake {

class Synthesizer;

/// Throws when a layer makes no sound.
Channels renderSound(const SoundRecipe& recipe, Synthesizer& synthesizer);

/// Writes MP3 when the name ends in ".mp3", else 16-bit WAV.
void writeSound(const std::filesystem::path& file, const Channels& channels);

}  // namespace bake
