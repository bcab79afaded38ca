/// The audible half of the mixer: one OpenAL source for each channel, and the mastering of their mix. It follows the
/// mixer's orders and decides nothing, except that a sound that stops, pauses or is cut falls silent over one mixing
/// period instead of at once, which would click.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/Mastering.hpp"
#include "engine/audio/SoundFile.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Voices {
    struct Output;

public:
    /// Nothing when there is no sound card.
    static std::unique_ptr<Voices> onSoundCard(int channelCount);
    /// Mixes only when `render` asks. Throws when that cannot be set up.
    static std::unique_ptr<Voices> inMemory(int channelCount);

    Voices(std::unique_ptr<Output> output, int channelCount, bool inMemory);
    ~Voices();
    Voices(const Voices&) = delete;
    Voices& operator=(const Voices&) = delete;

    /// Has the sound decoded by one of the next updates.
    void prefetch(const std::shared_ptr<Sound>& sound);
    /// Readies the channel at `position`, to be started by `play`. A file that has become unreadable stays silent.
    void cue(int channel, const std::shared_ptr<Sound>& sound, Milliseconds position, int loops);
    /// Starts a cued channel, or resumes a paused one.
    void play(int channel);
    void pause(int channel);
    /// Frees the channel at once for the next cue; what it played dies away.
    void stop(int channel);
    /// Lets the channel play to its end, but not start over.
    void finish(int channel);
    void setGain(int channel, double gain);
    void setPitch(int channel, double pitch);
    void setSuspended(bool suspended);
    /// Masters the mix from the next frame on, or leaves it as the sources sum it.
    void setMastering(const std::optional<Mastering>& mastering);

    /// Feeds the streams, decodes a little ahead and frees what is no longer loaded.
    void update();
    /// Fills `samples` with the next stereo frames, and with mastering appends their gains to `gains`; only in memory.
    void render(std::span<float> samples, std::vector<float>* gains = nullptr);

private:
    struct Voice;
    /// With `recorded`, the frames are mixed only as `render` asks; otherwise as the sound card's thread does.
    static std::unique_ptr<Voices> inMemory(int channelCount, bool recorded);
    /// The sound card's callback.
    static void fill(void* voices, std::uint8_t* stream, int bytes);
    struct Fall;

    /// Also makes this object's context the current one: a process may hold several.
    Voice& select(int channel);
    /// Lets the channel's sound die away on a source of its own, and gives the channel a fresh one.
    void release(Voice& voice);
    unsigned takeSource();
    /// Ends the falls that have had their time: `periods` mixing periods have passed since the last call.
    void endFalls(int periods);
    unsigned bufferOf(const std::shared_ptr<Sound>& sound);
    void decodeAhead();
    void freeUnusedBuffers();

    /// Mixes the next frames, for memory or for the sound card's own thread.
    void mix(std::span<float> samples, std::vector<float>* gains);

    std::unique_ptr<Output> output_;
    bool inMemory_;
    /// Touched by the sound card's thread while it mixes.
    std::optional<Master> master_;
    std::vector<Voice> voices_;
    std::vector<Fall> falls_;
    std::vector<unsigned> spareSources_;
    std::map<std::weak_ptr<Sound>, unsigned, std::owner_less<>> buffers_;
    std::deque<std::weak_ptr<Sound>> undecoded_;
};

}  // namespace engine
