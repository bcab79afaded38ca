/*
 * Renders the layers of a recipe one by one, mixes them, and finishes the mix as a whole. Each
 * layer is treated and brought to its loudness on its own, while echo, room, trimming, looping or
 * fading, and the final level apply to the sum. Writing is a separate step that interleaves the
 * channels and hands them to libsndfile, which encodes them.
 */
#include "bake/sound/SoundRenderer.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <sndfile.h>

#include "bake/Files.hpp"
#include "bake/sound/Synthesizer.hpp"

namespace bake {
namespace {

using namespace std::chrono_literals;

constexpr Duration kRingOut = 1500ms;       // how long an instrument or the room may sound on
constexpr Duration kSlowestAttack = 200ms;  // rendered beyond the length, to make up for what trimming takes
constexpr Duration kLayerFade = 50ms;
constexpr double kRumbleCutoff = 25;
constexpr float kSilence = 1e-5F;

Samples renderLayer(const SoundLayer& layer, Duration longest, Synthesizer& synthesizer) {
    const Duration length = layer.phrase.length();
    Samples samples = synthesizer.play(layer.phrase, std::min(length + kRingOut, longest));
    // This has to precede the division by the loudness below, which silence would make a division
    // by zero.
    if (peakOf(samples) < kSilence)
        throw std::runtime_error(fmt::format("the layer of '{}' is silent", layer.phrase.preset));

    // The contours span the phrase and not the ring-out: they reach their last point when the last
    // key is let go, and stay there while the sound dies away.
    const std::size_t span = toFrames(length);
    if (layer.drive > 0) overdrive(samples, layer.drive);
    if (!layer.lowPass.empty()) lowPass(samples, {layer.lowPass, span});
    if (!layer.highPass.empty()) highPass(samples, {layer.highPass, span});
    if (!layer.volume.empty()) amplify(samples, {layer.volume, span});
    fadeOut(samples, kLayerFade);
    // Measured after all other treatment, so drive, filters and volume do not upset the balance.
    // At a gain of 0 dB the layer ends with a loudness of 1.
    amplify(samples, {{toGain(layer.gain) / loudnessOf(samples)}});
    return samples;
}

}  // namespace

Channels renderSound(const SoundRecipe& recipe, Synthesizer& synthesizer) {
    // A one-shot of 1000 ms is rendered for 1200 ms, so that trimming the attack does not leave a
    // gap at its end.
    const Duration longest = recipe.length + (recipe.loop ? 2 * kRingOut : kSlowestAttack);
    const bool stereo = std::ranges::any_of(recipe.layers, [](const SoundLayer& layer) { return layer.pan != 0; });
    Channels mix(stereo ? 2 : 1);
    for (const SoundLayer& layer : recipe.layers) {
        const Samples samples = renderLayer(layer, longest, synthesizer);
        if (stereo) {
            panInto(mix, samples, toFrames(layer.start), layer.pan);
        } else {
            mixInto(mix.front(), samples, toFrames(layer.start));
        }
    }
    // Echo and room keep the length they are given, so a loop gets another 1500 ms past its
    // longest channel for them to ring in.
    const std::size_t length =
        recipe.loop ? std::ranges::max(mix, {}, &Samples::size).size() + toFrames(kRingOut) : toFrames(longest);
    for (Samples& channel : mix) {
        channel.resize(length);
        highPass(channel, {{kRumbleCutoff}});
        if (recipe.echo > 0ms) addEcho(channel, recipe.echo, recipe.echoFeedback);
    }
    if (recipe.room > 0) addRoom(mix, recipe.room);

    // A loop keeps its start, since dropping frames would shift its notes against the point where
    // it repeats.
    if (!recipe.loop) trimToAttack(mix);
    for (Samples& channel : mix) {
        if (recipe.loop) {
            channel = foldIntoLoop(channel, recipe.length);
        } else {
            // Cut only after trimming, so that the fade ends exactly at the recipe's length.
            channel.resize(toFrames(recipe.length));
            fadeOut(channel, recipe.fade);
        }
    }
    // Comes last, because folding, cutting and fading all change the loudness and the peaks.
    level(mix, toGain(recipe.loudness), toGain(recipe.ceiling));
    return mix;
}

// Needs at least one channel, and all of them equally long. A stereo pair is stored as left,
// right, left, right, frame by frame.
void writeSound(const std::filesystem::path& file, const Channels& channels) {
    const int format =
        file.extension() == ".mp3" ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SF_INFO info{.samplerate = kSampleRate, .channels = static_cast<int>(channels.size()), .format = format};
    Samples interleaved;
    interleaved.reserve(channels.size() * channels.front().size());
    for (std::size_t frame = 0; frame < channels.front().size(); ++frame) {
        for (const Samples& channel : channels) {
            interleaved.push_back(channel[frame]);
        }
    }
    // The file is closed on leaving, also when the error below is thrown. If opening failed, the
    // pointer is null, and sf_strerror then tells why the opening failed.
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> sound(sf_open(file.c_str(), SFM_WRITE, &info), sf_close);
    const auto frames = static_cast<sf_count_t>(channels.front().size());
    const bool written = sound && sf_writef_float(sound.get(), interleaved.data(), frames) == frames;
    if (!written) throw SourceError(file, sf_strerror(sound.get()));
}

}  // namespace bake
