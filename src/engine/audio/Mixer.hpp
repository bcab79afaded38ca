/// Plays sounds on numbered channels. It reads no clock: fades, durations and completions follow from `update` alone,
/// so a game behaves the same with a sound card, without one, and on a virtual clock.
#pragma once

#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mastering.hpp"
#include "engine/audio/Recording.hpp"
#include "engine/core/Time.hpp"

namespace engine {

struct Sound;
class Voices;

/// A loaded sound. Dropping the handle disposes of it, once no channel plays it.
using SoundHandle = std::shared_ptr<Sound>;

enum class AudioOutput {
    Device,  ///< The sound card, or silence when there is none.
    Memory,  ///< Nothing is decoded or mixed, except while recording.
};

struct SoundEnd {
    int channel = 0;
    /// False when the sound was stopped or faded out.
    bool completed = false;
};

struct PlayOptions {
    /// 0 takes the lowest channel that is neither busy nor reserved.
    int channel = 0;
    /// Repetitions after the first time; a negative number plays forever.
    int loops = 0;
    /// Ends the sound early.
    std::optional<Milliseconds> duration;
    double volume = 1;
    double maxVolume = 1;
    double pitch = 1;
    /// Runs once, inside an `update`, however the sound ends.
    std::function<void(SoundEnd)> onComplete;
};

/// The volume at which a sound plays that many decibels under (or over) its own level.
inline double volumeOf(double decibels) {
    return std::pow(10.0, decibels / 20);
}

/// A dip of every other channel under a lead sound, which makes room for it in the mix: from the lead's start the
/// others fall to `depth` over `attack`, stay there until `hold` has passed, and come back over `release`.
struct Ducking {
    /// The others' volume at the bottom of the dip, from 0 to 1.
    double depth = 1;
    Milliseconds attack{};
    Milliseconds hold{};
    Milliseconds release{};
};

/// Channels count from 1. An operation on a channel that is free or does not exist does nothing, and answers false.
class Mixer {
public:
    static constexpr int kChannelCount = 64;

    explicit Mixer(AudioOutput output);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Reads the file's header; the samples follow within the next steps, or at the first play. Throws when the file
    /// is missing or is no sound.
    SoundHandle loadSound(const std::filesystem::path& file);
    /// The same for long music, which is decoded piece by piece while it plays.
    static SoundHandle loadStream(const std::filesystem::path& file);
    static Milliseconds lengthOf(const SoundHandle& sound);

    /// Starts the sound from its beginning. Answers its channel, or 0 when that one, or every one, is busy.
    int play(const SoundHandle& sound, PlayOptions options = {});
    /// Keeps a channel for the plays that ask for it by number.
    void reserveChannel(int channel);

    bool stop(int channel);
    bool pause(int channel);
    bool resume(int channel);
    bool rewind(int channel);

    /// Playing or paused.
    bool isBusy(int channel) const;
    bool isPlaying(int channel) const;
    bool isPaused(int channel) const;

    /// From 0 to 1. Ends a fade, but not a fade-out.
    bool setVolume(int channel, double volume);
    /// Caps the volume, also during fades.
    bool setMaxVolume(int channel, double volume);
    /// The channel's volume as capped; 0 for a free one.
    double volume(int channel) const;
    /// 2 is an octave up and twice as fast.
    bool setPitch(int channel, double pitch);
    bool fade(int channel, double volume, Milliseconds time);
    /// Fades to silence, then stops.
    bool fadeOut(int channel, Milliseconds time);

    /// Makes the channel's sound a lead: every other channel dips under it, also those that start meanwhile. A later
    /// lead starts the dip over from where it is. Answers false for a free channel.
    bool lead(int channel, const Ducking& ducking);
    /// Starts the dip that is under way over from where it is, as a new lead of the same shape would: for a moment of
    /// the lead's kind without a sound of its own. Answers false outside a dip.
    bool renewDip();
    /// The volume to which a channel that is no lead is held now: 1 outside a dip.
    double duckedVolume() const { return duckedVolume_; }

    void setMasterVolume(double volume);
    double masterVolume() const { return masterVolume_; }
    /// Masters the whole mix from now on: a slow leveller holds its loudness, and a limiter its true peaks. Without it
    /// the mix is the sum of the channels. A recording gives the gains that the mastering set (`Recording::gains`).
    void setMastering(std::optional<Mastering> mastering);

    /// Moves every channel on and runs the completion callbacks that are due; called once a step.
    void update(Milliseconds elapsed);
    /// Holds everything still and silent while the application is suspended; the channels keep their state.
    void suspend();
    void resume();

    /// Mixes what the following updates play. Throws unless the output is `Memory`. A recording that starts before any
    /// update since the last one stopped continues its mix, sample for sample.
    void startRecording();
    Recording stopRecording();

    /// Reports every play that got a channel.
    void onPlay(std::function<void(const std::filesystem::path&, int channel)> listener);
    /// Receives the exceptions that leave completion callbacks; without a handler they leave `update`.
    void setErrorHandler(std::function<void(const std::exception&)> handler);

private:
    struct Channel;
    struct Completion;
    struct Dip;

    Channel* busyChannel(int number);
    int chooseChannel(int wanted) const;
    void startVoice(const Channel& channel);
    void applyGain(const Channel& channel);
    void applyGains();
    void advanceDip(Milliseconds elapsed);
    void advance(Channel& channel, Milliseconds elapsed);
    void release(Channel& channel, bool completed);
    void record(Milliseconds elapsed);
    void runCompletions();

    AudioOutput output_;
    std::vector<Channel> channels_;
    /// Absent while nobody can hear.
    std::unique_ptr<Voices> voices_;
    std::vector<Completion> completions_;
    bool recording_ = false;
    Recording recorded_;
    /// Since the voices were made; rounding to frames starts from there.
    Milliseconds mixedTime_{};
    std::size_t mixedFrames_ = 0;
    double masterVolume_ = 1;
    std::optional<Mastering> mastering_;
    /// Absent outside a dip.
    std::unique_ptr<Dip> dip_;
    double duckedVolume_ = 1;
    bool suspended_ = false;
    std::function<void(const std::filesystem::path&, int)> playListener_;
    std::function<void(const std::exception&)> errorHandler_;
};

}  // namespace engine
