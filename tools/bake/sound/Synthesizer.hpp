/// Plays phrases on the instruments of a sound font, through FluidSynth.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "bake/sound/Samples.hpp"
#include "bake/sound/SoundRecipe.hpp"

namespace bake {

class Synthesizer {
public:
    /// Costs nothing until it plays. An instrument's samples are decoded when first needed, and then kept.
    explicit Synthesizer(std::filesystem::path soundFont);
    ~Synthesizer();

    /// The first `length` of the phrase, dry. What was played before leaves no trace in it. Any thread may call.
    Samples play(const Phrase& phrase, Duration length);

private:
    struct Library;

    std::filesystem::path soundFont_;
    std::mutex mutex_;
    std::unique_ptr<Library> library_;
};

}  // namespace bake
