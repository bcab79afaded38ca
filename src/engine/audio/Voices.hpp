/// The audible half of the mixer: one OpenAL source for each channel. It follows the mixer's orders and decides
/// nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <vector>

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

    Voices(std::unique_ptr<Output> output, int channelCount);
    ~Voices();
    Voices(const Voices&) = delete;
    Voices& operator=(const Voices&) = delete;

    /// Has the sound decoded by one of the next updates.
    void prefetch(const std::shared_ptr<Sound>& sound);
    /// Readies the channel at `position`, to be started by `play`. A file that has become unreadable stays silent.
    void cue(int channel, const std::shared_ptr<Sound>& sound, Milliseconds position, int loops);
    void play(int channel);
    void pause(int channel);
    void stop(int channel);
    /// Lets the channel play to its end, but not start over.
    void finish(int channel);
    void setGain(int channel, double gain);
    void setPitch(int channel, double pitch);
    void setSuspended(bool suspended);

    /// Feeds the streams, decodes a little ahead and frees what is no longer loaded.
    void update();
    /// Fills `samples` with the next stereo frames; only in memory.
    void render(std::span<float> samples);

private:
    struct Voice;

    /// Also makes this object's context the current one: a process may hold several.
    Voice& select(int channel);
    unsigned bufferOf(const std::shared_ptr<Sound>& sound);
    void decodeAhead();
    void freeUnusedBuffers();

    std::unique_ptr<Output> output_;
    std::vector<Voice> voices_;
    std::map<std::weak_ptr<Sound>, unsigned, std::owner_less<>> buffers_;
    std::deque<std::weak_ptr<Sound>> undecoded_;
};

}  // namespace engine
