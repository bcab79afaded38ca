/// What one sound file is made of, read from a table in assets/recipes/sounds/. docs/assets.md describes the fields.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bake/sound/Samples.hpp"

namespace bake {

/// Notes for one instrument of the sound font.
struct Phrase {
    std::string preset;
    /// The MIDI keys struck at each step; a rest has none.
    std::vector<std::vector<int>> steps;
    Duration step{};
    Duration hold{};
    int velocity = 0;
    /// Semitones, gliding over the phrase.
    std::vector<double> bend;

    /// From the first step until the last is let go.
    Duration length() const { return step * (std::ssize(steps) - 1) + hold; }
};

/// A phrase with its treatment and its place in the sound. The lists glide over the phrase; an empty one does nothing.
struct SoundLayer {
    Phrase phrase;
    Duration start{};
    /// Decibels against the other layers, which are first made equally loud.
    double gain = 0;
    /// From -1 (left) to 1 (right). A sound that places any layer away from the middle is stereo.
    double pan = 0;
    double drive = 0;
    std::vector<double> lowPass;
    std::vector<double> highPass;
    std::vector<double> volume;
};

struct SoundRecipe {
    /// Below the sounds folder; the extension chooses the format.
    std::string file;
    std::vector<SoundLayer> layers;
    Duration length{};
    Duration fade{};
    bool loop = false;
    /// Decibels below full scale.
    double loudness = 0;
    double ceiling = 0;
    Duration echo{};
    double echoFeedback = 0;
    double room = 0;
};

/// The recipe in a row of the table, or one for each note if the row has a `scale`. Throws when it is malformed.
std::vector<SoundRecipe> readSoundRecipes(const nlohmann::json& row);

}  // namespace bake
