/*
 * Plays sounds on a fixed set of numbered channels. The channels keep time themselves: `update()`
 * moves position, fade and duration, so sounds end and report their completion even when there is
 * nothing to hear. `voices_` makes the actual sound and follows the channels; it exists from the
 * start for a sound card, but for memory output it is made by `startRecording()` and dropped by
 * the first update outside a recording. A channel that ends passes through `release()`, which
 * frees it and queues its callback for the end of an update.
 */
#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "engine/audio/SoundFile.hpp"
#include "engine/audio/Voices.hpp"
#include "engine/core/Error.hpp"

namespace engine {
namespace {

// Above zero, since a pitch of 0 would hold the position still and the sound would not reach its
// end.
constexpr double kLowestPitch = 0.01;
constexpr double kHighestPitch = 100;

/// Also turns NaN into `lowest`.
double within(double value, double lowest, double highest) {
    // A comparison with NaN is false, so NaN takes the same branch as values below the range.
    return value > lowest ? std::min(value, highest) : lowest;
}

double validVolume(double volume) {
    return within(volume, 0, 1);
}

double validPitch(double pitch) {
    return within(pitch, kLowestPitch, kHighestPitch);
}

// Channels count from 1. Zero stands for no channel in results and for a free choice in `play()`.
bool exists(int channel) {
    return channel >= 1 && channel <= Mixer::kChannelCount;
}

// Holds no starting volume: the channel's own volume moves toward `target` and is the start of the
// next stretch.
struct Fade {
    double target = 0;
    Milliseconds remaining{};
};

}  // namespace

struct Mixer::Channel {
    int number = 0;
    bool reserved = false;
    /// A lead sound does not dip under the others.
    bool leads = false;

    /// Absent while the channel is free.
    SoundHandle sound;
    /// `loops` and `duration` count down.
    PlayOptions options;
    // The place within the current pass, in the sound's own time, so pitch scales how fast it
    // moves.
    Milliseconds position{};
    bool paused = false;
    std::optional<Fade> fade;
    bool stopsAfterFade = false;

    // The cap leaves `options.volume` untouched: 0.8 under a cap of 0.5 gives 0.5, and 0.8 again
    // once the cap is raised to 1.
    double volume() const { return std::min(options.volume, options.maxVolume); }

    void advanceFade(Milliseconds elapsed) {
        // Needs a fade in progress. A fade of no length ends here too, before the division below.
        if (elapsed + kTimeTolerance >= fade->remaining) {
            options.volume = fade->target;
            fade.reset();
            return;
        }
        // Interpolating over what remains keeps the fade straight. From 1 to 0 in 100 ms, a step
        // of 25 ms gives 0.75 with 75 ms left; the next goes a third of the way on, to 0.5.
        options.volume = std::lerp(options.volume, fade->target, elapsed / fade->remaining);
        fade->remaining -= elapsed;
    }

    /// False once the last repetition has ended.
    bool advancePosition(Milliseconds elapsed) {
        const Milliseconds length = sound->format.length();
        position += elapsed * options.pitch;
        // One step may finish several passes. With a length of 1000 ms, 2 loops left and the
        // position moved to 2150 ms, 2 passes end, the position becomes 150 ms and no loops are
        // left, so the end of this pass is the last. The tolerance counts a pass that rounding
        // leaves just short of its end, and the `max` below then keeps the position from going
        // negative.
        const double passes = std::floor((position + kTimeTolerance) / length);
        position = std::max(position - passes * length, Milliseconds{});
        // A negative count repeats without end.
        if (options.loops < 0) return true;
        if (passes > options.loops) return false;
        options.loops -= static_cast<int>(passes);
        return true;
    }
};

struct Mixer::Dip {
    Ducking shape;
    /// The volume from which the dip falls.
    double from = 1;
    Milliseconds since{};

    /// The volume after `since`; nothing once the dip is over.
    std::optional<double> volume() const {
        // `hold` counts from the start of the dip and includes the attack. With depth 0.4, attack
        // 50, hold 200 and release 300 ms, a dip from 1 is at 0.7 after 25 ms, at 0.4 from 50 to
        // 200, at 0.7 again after 350, and over at 500. An attack or release of zero skips its
        // branch and so its division.
        const Milliseconds attack = std::min(shape.attack, shape.hold);
        if (since < attack) return std::lerp(from, shape.depth, since / attack);
        if (since < shape.hold) return shape.depth;
        const Milliseconds released = since - shape.hold;
        if (released < shape.release) return std::lerp(shape.depth, 1.0, released / shape.release);
        return std::nullopt;
    }
};

// Keeps the callback apart from its channel, which is reset before the callback runs.
struct Mixer::Completion {
    std::function<void(SoundEnd)> callback;
    SoundEnd end;
};

Mixer::Mixer(AudioOutput output) : output_(output), channels_(kChannelCount) {
    int number = 0;
    for (Channel& channel : channels_) {
        channel.number = ++number;
    }
    // For memory output there are no voices yet, so each use of `voices_` has to allow for null.
    if (output == AudioOutput::Device) voices_ = Voices::onSoundCard(kChannelCount);
}

void Mixer::setMastering(std::optional<Mastering> mastering) {
    // Kept as well as passed on, for voices that a later recording makes.
    mastering_ = mastering;
    if (voices_) voices_->setMastering(mastering_);
}

// Defined here, where `Channel` and `Dip` are complete types, as destroying the members requires.
Mixer::~Mixer() = default;

SoundHandle Mixer::loadSound(const std::filesystem::path& file) {
    auto sound = std::make_shared<Sound>(Sound{file, SoundFile(file).format()});
    if (voices_) voices_->prefetch(sound);
    return sound;
}

SoundHandle Mixer::loadStream(const std::filesystem::path& file) {
    return std::make_shared<Sound>(Sound{.file = file, .format = SoundFile(file).format(), .isStream = true});
}

Milliseconds Mixer::lengthOf(const SoundHandle& sound) {
    return sound ? sound->format.length() : Milliseconds{};
}

int Mixer::play(const SoundHandle& sound, PlayOptions options) {
    // No sound, an unknown or busy channel, or no free one: the result is 0 and nothing changes.
    const int number = sound ? chooseChannel(options.channel) : 0;
    if (number == 0) return 0;

    options.volume = validVolume(options.volume);
    options.maxVolume = validVolume(options.maxVolume);
    options.pitch = validPitch(options.pitch);
    Channel& channel = channels_[number - 1];
    // A free channel is in its initial state, as `release()` leaves it, so position, pause and
    // fade need no reset.
    channel.sound = sound;
    channel.options = std::move(options);
    startVoice(channel);
    if (playListener_) playListener_(sound->file, number);
    return number;
}

void Mixer::reserveChannel(int channel) {
    // Keeps the channel out of the free choice; it can still be played by its number.
    if (exists(channel)) channels_[channel - 1].reserved = true;
}

bool Mixer::stop(int channel) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    if (voices_) voices_->stop(channel);
    // Counts as not completed. The callback is queued, not called from here.
    release(*busy, false);
    return true;
}

bool Mixer::pause(int channel) {
    if (!isPlaying(channel)) return false;
    // `update()` passes over a paused channel, so its fade and duration stand still along with its
    // position.
    busyChannel(channel)->paused = true;
    if (voices_) voices_->pause(channel);
    return true;
}

bool Mixer::resume(int channel) {
    if (!isPaused(channel)) return false;
    busyChannel(channel)->paused = false;
    if (voices_) voices_->play(channel);
    return true;
}

bool Mixer::rewind(int channel) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    // Just the position goes back: loops and duration already used up are not restored. A paused
    // channel stays paused.
    busy->position = {};
    startVoice(*busy);
    return true;
}

bool Mixer::isBusy(int channel) const {
    return exists(channel) && channels_[channel - 1].sound != nullptr;
}

bool Mixer::isPlaying(int channel) const {
    return isBusy(channel) && !channels_[channel - 1].paused;
}

bool Mixer::isPaused(int channel) const {
    return isBusy(channel) && channels_[channel - 1].paused;
}

bool Mixer::setVolume(int channel, double volume) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    // A plain fade gives way to the new volume, but a fade-out goes on from it and still stops the
    // channel.
    if (!busy->stopsAfterFade) busy->fade.reset();
    busy->options.volume = validVolume(volume);
    applyGain(*busy);
    return true;
}

bool Mixer::setMaxVolume(int channel, double volume) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    busy->options.maxVolume = validVolume(volume);
    applyGain(*busy);
    return true;
}

double Mixer::volume(int channel) const {
    // The channel's own volume under its cap, without the master volume or the dip.
    return isBusy(channel) ? channels_[channel - 1].volume() : 0;
}

bool Mixer::setPitch(int channel, double pitch) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    busy->options.pitch = validPitch(pitch);
    if (voices_) voices_->setPitch(channel, busy->options.pitch);
    return true;
}

bool Mixer::fade(int channel, double volume, Milliseconds time) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    // Starts from the volume under the cap. With 0.8 capped at 0.5, the fade would otherwise pass
    // its first part unheard.
    busy->options.volume = busy->volume();
    busy->fade = Fade{validVolume(volume), time};
    busy->stopsAfterFade = false;
    return true;
}

bool Mixer::fadeOut(int channel, Milliseconds time) {
    // A paused channel is silent already, and its fade would never end.
    if (isPaused(channel)) return stop(channel);
    if (!fade(channel, 0, time)) return false;
    // Set after `fade()`, which clears it so that a new fade calls off a pending fade-out.
    busyChannel(channel)->stopsAfterFade = true;
    return true;
}

bool Mixer::lead(int channel, const Ducking& ducking) {
    Channel* busy = busyChannel(channel);
    if (busy == nullptr) return false;
    busy->leads = true;
    // Replaces a dip in progress and starts from the volume it had reached, so the other sounds do
    // not jump.
    dip_ = std::make_unique<Dip>(Dip{.shape = ducking, .from = duckedVolume_});
    dip_->shape.depth = validVolume(dip_->shape.depth);
    applyGain(*busy);
    return true;
}

bool Mixer::renewDip() {
    // Restarts the same shape from the volume of the moment. Once the dip is over there is nothing
    // to renew.
    if (!dip_) return false;
    *dip_ = Dip{.shape = dip_->shape, .from = duckedVolume_};
    return true;
}

void Mixer::setMasterVolume(double volume) {
    masterVolume_ = validVolume(volume);
    applyGains();
}

void Mixer::update(Milliseconds elapsed) {
    // The dip moves first, so that the sound that follows a lead is mixed with room made for it.
    if (!suspended_) advanceDip(elapsed);
    // The elapsed time is mixed before the channels move on, so a sound that ends in this update
    // is still heard up to its end.
    if (recording_) {
        record(elapsed);
    } else if (output_ == AudioOutput::Memory) {
        // Time passes unheard, so the next recording starts a mix of its own.
        voices_.reset();
    }
    // Recording has gone on above, but channels and completions wait for `resume()`.
    if (suspended_) return;
    for (Channel& channel : channels_) {
        if (channel.sound && !channel.paused) advance(channel, elapsed);
    }
    if (voices_) voices_->update();
    // Runs after the loop over the channels, so callbacks may start and stop sounds freely.
    runCompletions();
}

void Mixer::suspend() {
    suspended_ = true;
    // Voices in memory need no notice: `record()` leaves silence in place of rendering them.
    if (voices_ && output_ == AudioOutput::Device) voices_->setSuspended(true);
}

void Mixer::resume() {
    suspended_ = false;
    if (voices_ && output_ == AudioOutput::Device) voices_->setSuspended(false);
}

void Mixer::startRecording() {
    require(output_ == AudioOutput::Memory, "Only a mixer that plays into memory can record");
    recording_ = true;
    recorded_ = {};
    // A recording that starts where the last one ended goes on with its mix, so that pieces join into one.
    if (voices_) return;
    voices_ = Voices::inMemory(kChannelCount);
    voices_->setMastering(mastering_);
    // Mixed time and frames belong to the voices' mix, so they start over with new voices and run
    // on across joined recordings.
    mixedTime_ = {};
    mixedFrames_ = 0;
    for (const Channel& channel : channels_) {
        // Sounds already under way join at their present position.
        if (channel.sound) startVoice(channel);
    }
}

Recording Mixer::stopRecording() {
    // The voices stay, so a recording started before the next update continues the mix.
    recording_ = false;
    return std::exchange(recorded_, {});
}

void Mixer::onPlay(std::function<void(const std::filesystem::path&, int)> listener) {
    playListener_ = std::move(listener);
}

void Mixer::setErrorHandler(std::function<void(const std::exception&)> handler) {
    errorHandler_ = std::move(handler);
}

Mixer::Channel* Mixer::busyChannel(int number) {
    return isBusy(number) ? &channels_[number - 1] : nullptr;
}

int Mixer::chooseChannel(int wanted) const {
    // A wanted channel that is busy is refused, not taken over. A reserved one is allowed when
    // named.
    if (wanted != 0) return exists(wanted) && !isBusy(wanted) ? wanted : 0;
    const auto free =
        std::ranges::find_if(channels_, [](const Channel& each) { return !each.sound && !each.reserved; });
    return free == channels_.end() ? 0 : free->number;
}

void Mixer::startVoice(const Channel& channel) {
    if (!voices_) return;
    // Pitch and gain are set before the voice plays, so they apply from its first sample.
    voices_->cue(channel.number, channel.sound, channel.position, channel.options.loops);
    voices_->setPitch(channel.number, channel.options.pitch);
    applyGain(channel);
    if (!channel.paused) voices_->play(channel.number);
}

void Mixer::applyGain(const Channel& channel) {
    if (!voices_) return;
    // With volume 0.5, master 0.8 and a dip at 0.4, the gain is 0.16; a lead sound skips the dip
    // and gets 0.4.
    voices_->setGain(channel.number, channel.volume() * masterVolume_ * (channel.leads ? 1 : duckedVolume_));
}

void Mixer::applyGains() {
    for (const Channel& channel : channels_) {
        // Paused channels are included, so they resume at the right gain.
        if (channel.sound) applyGain(channel);
    }
}

void Mixer::advanceDip(Milliseconds elapsed) {
    if (!dip_) return;
    dip_->since += elapsed;
    const std::optional<double> volume = dip_->volume();
    duckedVolume_ = volume.value_or(1);
    if (!volume) dip_.reset();
    applyGains();
}

void Mixer::advance(Channel& channel, Milliseconds elapsed) {
    if (channel.fade) {
        channel.advanceFade(elapsed);
        applyGain(channel);
    }
    std::optional<Milliseconds>& duration = channel.options.duration;
    // Counts elapsed time whatever the pitch, unlike the position.
    if (duration) *duration -= elapsed;

    if (channel.stopsAfterFade && !channel.fade) {
        stop(channel.number);
    } else if (duration && *duration <= kTimeTolerance) {
        // Running out its duration counts as completed, whereas the fade-out above goes through
        // `stop()` and does not.
        if (voices_) voices_->stop(channel.number);
        release(channel, true);
    } else if (!channel.advancePosition(elapsed)) {
        // The sound card runs a little behind, so the voice is left to play its last samples.
        if (voices_) voices_->finish(channel.number);
        release(channel, true);
    }
}

void Mixer::release(Channel& channel, bool completed) {
    if (channel.options.onComplete) {
        completions_.push_back({std::move(channel.options.onComplete), {channel.number, completed}});
    }
    // Only the number and the reservation survive. The channel is free before its callback runs,
    // so the callback can play on it again.
    channel = Channel{.number = channel.number, .reserved = channel.reserved};
}

void Mixer::record(Milliseconds elapsed) {
    mixedTime_ += elapsed;
    // The running total is rounded, not the step, so errors do not add up. At 33 1/3 frames a
    // step, totals of 33, 67 and 100 give steps of 33, 34 and 33, where rounding singly would lose
    // a frame. The subtraction below relies on `elapsed` not being negative.
    const auto frames = static_cast<std::size_t>(std::llround(mixedTime_.count() * Recording::kSampleRate / 1000));
    const std::size_t from = recorded_.samples.size();
    recorded_.samples.resize(from + (frames - mixedFrames_) * Recording::kChannels);
    mixedFrames_ = frames;
    if (suspended_) {
        // The samples added above are zeros already; gains are filled up to one for each frame.
        if (mastering_) recorded_.gains.resize(recorded_.frameCount(), 0);
        return;
    }
    voices_->render(std::span(recorded_.samples).subspan(from), mastering_ ? &recorded_.gains : nullptr);
}

// What a callback stops in its turn waits for the next update.
void Mixer::runCompletions() {
    // The count is taken first, so callbacks queued meanwhile are left. The check for empty covers
    // a callback that calls `update()` and drains the queue itself.
    for (std::size_t due = completions_.size(); due > 0 && !completions_.empty(); --due) {
        const Completion completion = std::move(completions_.front());
        // Removed before the call, so the callback can add to the queue, and one that throws is
        // not run again.
        completions_.erase(completions_.begin());
        try {
            completion.callback(completion.end);
        } catch (const std::exception& error) {
            // Without a handler the exception leaves `update()`; the completions behind it stay
            // queued.
            if (!errorHandler_) throw;
            errorHandler_(error);
        }
    }
}

}  // namespace engine
