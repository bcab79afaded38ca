/// The sound manager: loads and plays sound records, heeds the switches and muted groups, and pauses what is playing
/// while the application is suspended or a video ad shows.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "bvkit/BVAudio/SoundRecord.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/Time.hpp"

namespace engine {
struct SystemEvent;
}  // namespace engine

namespace bvkit {

class BVCore;
class BVSettingsFile;

/// Given an empty `SoundRef`, an operation prints a warning and does nothing.
class BVAudio {
public:
    using Completion = std::function<void(engine::SoundEnd)>;

    struct Stopped {
        int channels = 0;
        bool success = true;

        friend bool operator==(Stopped, Stopped) = default;
    };

    BVAudio(BVCore& core, BVSettingsFile& settings);
    BVAudio(const BVAudio&) = delete;
    BVAudio& operator=(const BVAudio&) = delete;

    /// Answers the new handle; null for a list, a record that is loaded already, or a file that cannot be read.
    engine::SoundHandle loadSound(SoundRef sound);
    void loadSoundGroup(const SoundGroup& group);
    bool soundIsLoaded(SoundRef sound) const;

    /// Answers the channel; 0 when none could be had; nothing when the play was dropped or has no channel of its own.
    std::optional<int> playSound(SoundRef sound, double volume = 1, double pitch = 1,
                                 const Completion& onComplete = {});

    /// Makes room in the mix for the sound on the channel: every other channel dips under it, as `ducking` says.
    bool makeRoomFor(int channel, const engine::Ducking& ducking) { return mixer_.lead(channel, ducking); }
    /// Keeps the room made last as it is for as long again, without a sound; false when none is being made.
    bool keepRoom() { return mixer_.renewDip(); }

    // Given a list, these act on the variant that it played last.
    Stopped stopSound(SoundRef sound, bool shouldDispose = false);
    Stopped stopWithFadeOut(SoundRef sound, engine::Milliseconds time, bool shouldDispose = false);
    void pauseSound(SoundRef sound);
    void resumeSound(SoundRef sound);
    void setSoundVolume(SoundRef sound, double volume);

    void pauseGroup(const SoundGroup& group);
    void resumeGroup(const SoundGroup& group);
    void stopGroup(const SoundGroup& group, bool shouldDispose = false);
    Stopped stopBgm(bool shouldDispose = false);
    Stopped stopSfx(bool shouldDispose = false);
    Stopped stopAll(bool shouldDispose = false);

    /// With `keepPlaying`, only new plays are dropped.
    void muteGroup(const SoundGroup& group, bool keepPlaying = false);
    /// Nothing starts again by itself.
    void unmuteGroup(const SoundGroup& group) { mutedGroups_.erase(&group); }
    bool isGroupMuted(const SoundGroup& group) const { return mutedGroups_.contains(&group); }
    const std::set<const SoundGroup*>& mutedGroups() const { return mutedGroups_; }

    // The switches of music (bgm) and effects (sfx), kept in the settings.
    bool initEnableBgm();
    bool initEnableSfx();
    /// Also false while a video ad shows.
    bool getEnableBgm() const { return bgmEnabled_ && !temporarilyDisabled_; }
    bool getEnableSfx() const { return sfxEnabled_ && !temporarilyDisabled_; }
    void setEnableBgm(bool enabled, bool force = false);
    void setEnableSfx(bool enabled, bool force = false);
    bool isBgmEnabled() const { return bgmEnabled_; }
    bool isSfxEnabled() const { return sfxEnabled_; }
    bool temporarilyDisabled() const { return temporarilyDisabled_; }

    // Each answers how many channels it changed.
    int stopChannels(std::span<const int> channels);
    int pauseChannels(std::span<const int> channels);
    int resumeChannels(std::span<const int> channels);
    int pauseAllChannels();
    int resumeAllChannels();

private:
    using RecordFilter = bool (*)(const SoundRecord&);

    bool isGiven(SoundRef sound, std::string_view attempt) const;
    bool passesInterval(SoundRef sound);
    const SoundRecord* chooseVariant(const SoundVariants& list);
    const SoundRecord* currentRecord(SoundRef sound) const;
    bool mayPlay(const SoundRecord& record) const;
    engine::SoundHandle handleToPlay(const SoundRecord& record);
    int playOnChannel(const SoundRecord& record, const engine::SoundHandle& handle, engine::PlayOptions options);

    bool hasLegacyMedia() const;
    bool usesLegacyMedia(const SoundRecord& record) const;
    engine::SoundHandle readSound(const SoundRecord& record);
    void playLegacy(const SoundRecord& record, const engine::SoundHandle& handle);
    void stopLegacy(const SoundRecord& record);

    Stopped stopLoaded(RecordFilter filter, bool shouldDispose);
    std::vector<int> channelsOf(const SoundRecord* record) const;
    std::vector<int> ownedChannels() const;
    /// Pauses the owned channels that are playing, and adds them to `held`.
    void hold(std::vector<int>& held);
    void release(std::vector<int>& held);
    void onSystemEvent(const engine::SystemEvent& event);

    BVCore& core_;
    engine::Mixer& mixer_;
    BVSettingsFile& settings_;
    bool otherAudioPlaying_;

    std::map<const SoundRecord*, engine::SoundHandle> handles_;
    /// The record last started on each channel; it stays when the sound ends by itself.
    std::map<int, const SoundRecord*> owners_;
    std::map<const SoundVariants*, std::size_t> lastVariants_;
    std::map<SoundRef, engine::Milliseconds> lastAccepted_;
    std::set<const SoundGroup*> mutedGroups_;
    bool bgmEnabled_ = true;
    bool sfxEnabled_ = true;
    bool temporarilyDisabled_ = false;
    std::vector<int> heldForSuspension_;
    std::vector<int> heldForVideo_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace bvkit
