/*
 * Plays a phrase by sending key presses, releases and pitch bends to FluidSynth and collecting its
 * output block by block. The font and the decoded instruments live in a library that is made on
 * the first call and kept for later ones. Each call borrows a preset from it and plays it on a new
 * synth, which is gone when the call returns. One lock covers the whole call, so threads take
 * turns.
 */
#include "bake/sound/Synthesizer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include <fluidsynth.h>
#include <fmt/format.h>

#include "bake/Files.hpp"

namespace bake {
namespace {

constexpr int kChannel = 0;
constexpr std::size_t kBlock = 64;  // FluidSynth takes in events only between blocks of this many frames
constexpr int kBendRange = 24;      // semitones
constexpr int kBendCentre = 8192;

using Settings = std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)>;
using Synth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

enum class Loading { Eager, OnDemand };

// Reverb and chorus are switched off so that the output stays dry, and the rate has to match the
// one by which times are turned into frames.
Settings makeSettings(Loading loading) {
    Settings settings(new_fluid_settings(), delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", loading == Loading::OnDemand ? 1 : 0);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    return settings;
}

// The note number ties a release to its press, so the same key can sound twice at once and each be
// let go by itself.
struct KeyEvent {
    unsigned note;
    int key;
    bool down;
};

// Entries for the same frame keep the order in which they were added. With step and hold both 100
// ms, the first note's release is therefore sent before the second note's press, both at 100 ms.
std::multimap<std::size_t, KeyEvent> eventsByFrame(const Phrase& phrase) {
    std::multimap<std::size_t, KeyEvent> events;
    Duration time{};
    unsigned note = 0;
    for (const auto& keys : phrase.steps) {
        for (const int key : keys) {
            events.emplace(toFrames(time), KeyEvent{++note, key, true});
            events.emplace(toFrames(time + phrase.hold), KeyEvent{note, key, false});
        }
        time += phrase.step;
    }
    return events;
}

// Adds the two sides into one channel, always a full block at a time.
void appendBlock(Samples& samples, fluid_synth_t* synth) {
    std::array<float, kBlock> left{};
    std::array<float, kBlock> right{};
    fluid_synth_write_float(synth, kBlock, left.data(), 0, 1, right.data(), 0, 1);
    for (std::size_t frame = 0; frame < kBlock; ++frame) {
        samples.push_back(left[frame] + right[frame]);
    }
}

// The wheel runs from 0 to 16383. A bend of 12 semitones gives 8192 + 4096 = 12288; one of 24
// would give 16384 and is held at 16383.
int toWheel(double semitones) {
    const auto offset = static_cast<int>(std::lround(semitones / kBendRange * kBendCentre));
    return std::clamp(kBendCentre + offset, 0, 2 * kBendCentre - 1);
}

}  // namespace

/// Holds the font and its decoded samples, and plays nothing itself.
struct Synthesizer::Library {
    Settings settings = makeSettings(Loading::OnDemand);
    /// FluidSynth lets only a synth that loads eagerly play a preset that it does not own.
    Settings playerSettings = makeSettings(Loading::Eager);
    // The order of the members matters: the holder is built from the settings above, and the font
    // is loaded into the holder.
    Synth holder{new_fluid_synth(settings.get()), delete_fluid_synth};
    int font;

    explicit Library(const Path& soundFont) : font(fluid_synth_sfload(holder.get(), soundFont.c_str(), 0)) {
        if (font == FLUID_FAILED) throw SourceError(soundFont, "is not a sound font");
    }

    // Finds a preset by its exact name. Pinning loads its samples and keeps them in memory; the
    // preset still belongs to the holder's font, so it must not be used after the library is gone.
    fluid_preset_t* load(const std::string& name) const {
        fluid_sfont_t* presets = fluid_synth_get_sfont_by_id(holder.get(), font);
        fluid_sfont_iteration_start(presets);
        while (fluid_preset_t* preset = fluid_sfont_iteration_next(presets)) {
            if (name != fluid_preset_get_name(preset)) continue;
            fluid_synth_pin_preset(holder.get(), font, fluid_preset_get_banknum(preset), fluid_preset_get_num(preset));
            return preset;
        }
        throw std::runtime_error(fmt::format("the sound font has no preset '{}'", name));
    }
};

Synthesizer::Synthesizer(std::filesystem::path soundFont) : soundFont_(std::move(soundFont)) {}

// Defined here because destroying the pointer to Library needs the complete type.
Synthesizer::~Synthesizer() = default;

Samples Synthesizer::play(const Phrase& phrase, Duration length) {
    const std::scoped_lock lock(mutex_);
    // If the font cannot be loaded, the pointer stays null and the next call tries again.
    if (!library_) library_ = std::make_unique<Library>(soundFont_);
    fluid_preset_t* preset = library_->load(phrase.preset);

    // A used synth remembers a little of its last notes, which would make a sound depend on the order of the bake.
    const Synth synth(new_fluid_synth(library_->playerSettings.get()), delete_fluid_synth);
    // Must agree with the range that toWheel divides by, or bends come out too wide or too narrow.
    fluid_synth_pitch_wheel_sens(synth.get(), kChannel, kBendRange);

    const Contour bend{phrase.bend.empty() ? std::vector{0.0} : phrase.bend, toFrames(phrase.length())};
    const auto events = eventsByFrame(phrase);
    auto next = events.begin();
    Samples samples;
    // Whole blocks are added, so the result may run up to 63 frames over: 441 frames become 448.
    while (samples.size() < toFrames(length)) {
        fluid_synth_pitch_bend(synth.get(), kChannel, toWheel(bend.at(samples.size())));
        // Sends what is due by the first frame of this block. A press at frame 100 waits until
        // frame 128. The bend is set first, so that a new note starts at its right pitch.
        for (; next != events.end() && next->first <= samples.size(); ++next) {
            const auto [note, key, down] = next->second;
            if (down) {
                fluid_synth_start(synth.get(), note, preset, 0, kChannel, key, phrase.velocity);
            } else {
                fluid_synth_stop(synth.get(), note);
            }
        }
        appendBlock(samples, synth.get());
    }
    return samples;
}

}  // namespace bake
