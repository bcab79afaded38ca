/*
 * Plays sound records through the mixer and remembers which record was started on which channel,
 * so that later calls can name a sound instead of a channel. A play passes the interval check, the
 * choice of a variant, and the switches and muted groups before its handle is found or loaded and
 * a channel is tried. Stopping, pausing and volume changes go the other way, from the record
 * through owners_ to its channels. Effects marked for the old media api on early Android take a
 * separate path that leaves no owner behind. Suspensions and video ads each keep their own list of
 * paused channels and resume just those.
 */
#include "bvkit/BVAudio/BVAudio.hpp"

#include <algorithm>
#include <array>
#include <ranges>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVAudio/VideoSignals.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/CallStack.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/AudioSession.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {
namespace {

// The switches are stored under these keys; under a changed key the stored choice is no longer
// found and the default, on, applies.
constexpr const char* kBgmEnabledKey = "kBVBgmEnabled";
constexpr const char* kSfxEnabledKey = "kBVSfxEnabled";
constexpr int kFirstAndroidWithChannels = 5;
/// Serves as the legacy player that holds one sound at a time.
constexpr int kSingleSoundChannel = engine::Mixer::kChannelCount;
// Channel 0 leaves the choice to the mixer; it is an array so that it can replace an empty list of
// wanted channels.
constexpr std::array kAnyChannel{0};

/// Answers whether another application is playing.
bool joinAudioSession(const engine::Device& device) {
    // A device without an audio session counts as having no other audio playing.
    auto* session = device.find<engine::AudioSession>();
    if (session == nullptr) return false;
    session->setAmbientMixMode();
    return session->isOtherAudioPlaying();
}

// Flattens lists into their variants without copying a record, which matters because the maps here
// use record addresses as keys.
auto recordsOf(const SoundGroup& group) {
    return group.sounds | std::views::transform([](const NamedSound& each) { return each.sound.records(); }) |
           std::views::join;
}

// Compares addresses, so two records with equal contents are still different sounds.
bool contains(const SoundGroup& group, const SoundRecord& record) {
    return std::ranges::any_of(recordsOf(group), [&](const SoundRecord& each) { return &each == &record; });
}

}  // namespace

BVAudio::BVAudio(BVCore& core, BVSettingsFile& settings)
    : core_(core),
      mixer_(core.runtime.mixer()),
      settings_(settings),
      otherAudioPlaying_(joinAudioSession(core.runtime.device())) {
    // Both switches depend on otherAudioPlaying_, which is asked once, in the initializer list
    // above.
    initEnableBgm();
    initEnableSfx();
    subscriptions_.push_back(core.notification.registerListener(kBVAdsWillStartVideo, [this] {
        temporarilyDisabled_ = true;
        hold(heldForVideo_);
    }));
    subscriptions_.push_back(core.notification.registerListener(kBVAdsDidStopVideo, [this] {
        temporarilyDisabled_ = false;
        release(heldForVideo_);
    }));
    subscriptions_.push_back(core.runtime.loop().subscribe<engine::SystemEvent>(
        [this](const engine::SystemEvent& event) { onSystemEvent(event); }));
    mixer_.setMasterVolume(1);
    if (hasLegacyMedia()) mixer_.reserveChannel(kSingleSoundChannel);
}

// Null does not always mean failure: a record that is already loaded also gives null, so
// handleToPlay looks in handles_ first.
engine::SoundHandle BVAudio::loadSound(SoundRef sound) {
    if (!isGiven(sound, "load nil sound")) return nullptr;
    if (sound.list() != nullptr) {
        core_.print("BVAudio : WARNING : Trying to load an array of sounds, skipped.");
        return nullptr;
    }
    const SoundRecord& record = *sound.record();
    if (handles_.contains(&record)) return nullptr;
    engine::require(!record.file.empty(), "ERROR : BVAudio : loadSound - sound.file not found!");
    if (usesLegacyMedia(record)) {
        // The player for a single sound reads its file at each play, so there is nothing to load
        // ahead.
        if (record.mediaAPIType != MediaApiType::Sfx) return nullptr;
        core_.print(fmt::format("BVAudio : loading sound with old media api : {}", record.file));
    }
    for (const int channel : record.channel.numbers()) {
        mixer_.reserveChannel(channel);
    }
    engine::SoundHandle handle = readSound(record);
    // A failed read is not remembered, so the next play tries the file again.
    if (handle) handles_.emplace(&record, handle);
    return handle;
}

void BVAudio::loadSoundGroup(const SoundGroup& group) {
    for (const SoundRecord& record : recordsOf(group)) {
        loadSound(record);
    }
}

// Always false for a list, whose record is null; ask for its variants instead.
bool BVAudio::soundIsLoaded(SoundRef sound) const {
    return isGiven(sound, "check if nil sound is loaded") && handles_.contains(sound.record());
}

std::optional<int> BVAudio::playSound(SoundRef sound, double volume, double pitch, const Completion& onComplete) {
    if (!sound) {
        core_.print("WARNING : BVAudio : playSound - soundInfo is nil!");
        if (core_.config.debug) core_.print(engine::callStack());
        return std::nullopt;
    }
    // An accepted play starts a new interval even if a switch or a muted group drops it further
    // down.
    if (!passesInterval(sound)) return std::nullopt;
    const SoundRecord* record = sound.record();
    if (const SoundVariants* list = sound.list()) {
        const SoundRecord* last = currentRecord(sound);
        // While the variant played last is endless music, the list stays with it instead of moving
        // on to another; stopSound on the list ends this.
        if (last != nullptr && last->isBackground && last->loops < 0) return playSound(last, volume, pitch, onComplete);
        record = chooseVariant(*list);
    }
    if (record == nullptr || !mayPlay(*record)) return std::nullopt;

    const engine::SoundHandle handle = handleToPlay(*record);
    if (usesLegacyMedia(*record)) {
        playLegacy(*record, handle);
        return std::nullopt;
    }
    // With a fade-in the sound starts silent and the asked volume travels as maxVolume;
    // playOnChannel starts the fade once it knows the channel.
    return playOnChannel(*record, handle,
                         {.loops = record->loops,
                          .duration = record->duration,
                          .volume = record->fadein ? 0 : volume,
                          .maxVolume = volume,
                          .pitch = pitch,
                          .onComplete = onComplete});
}

BVAudio::Stopped BVAudio::stopSound(SoundRef sound, bool shouldDispose) {
    const SoundRecord* record = isGiven(sound, "stop nil sound") ? currentRecord(sound) : nullptr;
    // A list that has not played yet has no current record, so stopping it reports no success; a
    // known record that is silent reports success with 0 channels.
    if (record == nullptr) return {.success = false};
    // Comes after currentRecord, which needs the entry. A sequential list starts again at its
    // first variant after this. For a single record the list is null and nothing is erased.
    lastVariants_.erase(sound.list());
    if (usesLegacyMedia(*record)) {
        stopLegacy(*record);
        return {.channels = 1};
    }
    // Passes the record and not the list, whose last variant has just been forgotten.
    if (record->fadeout) return stopWithFadeOut(record, *record->fadeout, shouldDispose);
    const int stopped = stopChannels(channelsOf(record));
    if (shouldDispose) handles_.erase(record);
    return {.channels = stopped};
}

BVAudio::Stopped BVAudio::stopWithFadeOut(SoundRef sound, engine::Milliseconds time, bool shouldDispose) {
    const SoundRecord* record = isGiven(sound, "stop nil sound") ? currentRecord(sound) : nullptr;
    if (record == nullptr) return {.success = false};
    if (usesLegacyMedia(*record)) {
        stopLegacy(*record);
        return {};
    }
    const std::vector<int> channels = channelsOf(record);
    for (const int channel : channels) {
        mixer_.fadeOut(channel, time);
        // A fading channel loses its owner at once, so later calls for this record no longer reach
        // it.
        owners_.erase(channel);
    }
    // While channels are still fading the handle stays loaded, even with shouldDispose.
    if (channels.empty() && shouldDispose) handles_.erase(record);
    return {};
}

void BVAudio::pauseSound(SoundRef sound) {
    // An unplayed list gives a null record, which owns no channel, so nothing is paused.
    if (isGiven(sound, "pause nil sound")) pauseChannels(channelsOf(currentRecord(sound)));
}

void BVAudio::resumeSound(SoundRef sound) {
    if (isGiven(sound, "resume nil sound")) resumeChannels(channelsOf(currentRecord(sound)));
}

void BVAudio::setSoundVolume(SoundRef sound, double volume) {
    if (!isGiven(sound, "set volume of nil sound")) return;
    for (const int channel : channelsOf(currentRecord(sound))) {
        mixer_.setVolume(channel, volume);
    }
}

void BVAudio::pauseGroup(const SoundGroup& group) {
    for (const SoundRecord& record : recordsOf(group)) {
        pauseSound(record);
    }
}

void BVAudio::resumeGroup(const SoundGroup& group) {
    for (const SoundRecord& record : recordsOf(group)) {
        resumeSound(record);
    }
}

void BVAudio::stopGroup(const SoundGroup& group, bool shouldDispose) {
    // Goes record by record, so a list keeps its last variant and continues from there when played
    // again.
    for (const SoundRecord& record : recordsOf(group)) {
        stopSound(record, shouldDispose);
    }
}

BVAudio::Stopped BVAudio::stopBgm(bool shouldDispose) {
    return stopLoaded([](const SoundRecord& record) { return record.isBackground; }, shouldDispose);
}

BVAudio::Stopped BVAudio::stopSfx(bool shouldDispose) {
    return stopLoaded(
        [](const SoundRecord& record) { return !record.isBackground && !record.dontStopSoundWhenDisablingSfx; },
        shouldDispose);
}

BVAudio::Stopped BVAudio::stopAll(bool shouldDispose) {
    return stopLoaded([](const SoundRecord&) { return true; }, shouldDispose);
}

void BVAudio::muteGroup(const SoundGroup& group, bool keepPlaying) {
    if (!keepPlaying) stopGroup(group);
    mutedGroups_.insert(&group);
}

bool BVAudio::initEnableBgm() {
    // Other audio turns the switch off without writing to the settings, so the stored choice
    // survives for the next start.
    bgmEnabled_ = settings_.readBool(kBgmEnabledKey, true) && !otherAudioPlaying_;
    return bgmEnabled_;
}

bool BVAudio::initEnableSfx() {
    sfxEnabled_ = settings_.readBool(kSfxEnabledKey, true) && !otherAudioPlaying_;
    return sfxEnabled_;
}

void BVAudio::setEnableBgm(bool enabled, bool force) {
    // The new state is kept either way, but an unchanged one returns before the write. With other
    // audio playing the switch may be off while the settings say on; force then stores the off.
    if (std::exchange(bgmEnabled_, enabled) == enabled && !force) return;
    settings_.write(kBgmEnabledKey, enabled);
    if (!enabled) stopBgm();
}

void BVAudio::setEnableSfx(bool enabled, bool force) {
    if (std::exchange(sfxEnabled_, enabled) == enabled && !force) return;
    settings_.write(kSfxEnabledKey, enabled);
    // Effects marked dontStopSoundWhenDisablingSfx play on to their end; only their new plays are
    // dropped.
    if (!enabled) stopSfx();
}

int BVAudio::stopChannels(std::span<const int> channels) {
    return static_cast<int>(std::ranges::count_if(channels, [this](int channel) {
        // The owner is removed even when the mixer has nothing to stop, which clears entries left
        // by sounds that ended by themselves.
        owners_.erase(channel);
        return mixer_.stop(channel);
    }));
}

int BVAudio::pauseChannels(std::span<const int> channels) {
    return static_cast<int>(std::ranges::count_if(channels, [this](int channel) { return mixer_.pause(channel); }));
}

int BVAudio::resumeChannels(std::span<const int> channels) {
    return static_cast<int>(std::ranges::count_if(channels, [this](int channel) { return mixer_.resume(channel); }));
}

int BVAudio::pauseAllChannels() {
    // Reaches only channels with an owner, so effects of the old media api are left alone.
    return pauseChannels(ownedChannels());
}

int BVAudio::resumeAllChannels() {
    return resumeChannels(ownedChannels());
}

bool BVAudio::isGiven(SoundRef sound, std::string_view attempt) const {
    if (!sound) core_.print(fmt::format("BVAudio : WARNING : Trying to {}", attempt));
    return static_cast<bool>(sound);
}

bool BVAudio::passesInterval(SoundRef sound) {
    // A list is throttled by its own interval; those of its variants are not consulted here.
    const auto& interval = sound.list() != nullptr ? sound.list()->minimumInterval : sound.record()->minimumInterval;
    if (!interval) return true;
    engine::Milliseconds& last = lastAccepted_[sound];
    const engine::Milliseconds now = core_.runtime.now();
    // A dropped play leaves the last time as it was. With an interval of 100 ms and a play
    // accepted at 1000, one at 1050 is dropped, and one at 1150 is still measured from 1000.
    if (now - last <= *interval + engine::kTimeTolerance) return false;
    last = now;
    return true;
}

const SoundRecord* BVAudio::chooseVariant(const SoundVariants& list) {
    const std::size_t count = list.variants.size();
    // Leaves before an entry is made, so currentRecord never indexes into an empty list.
    if (count == 0) return nullptr;
    const auto [entry, isFirst] = lastVariants_.try_emplace(&list, 0);
    std::size_t& index = entry->second;
    // A single variant is handled here too, because the random branch would have to draw from
    // count - 1, which is 0.
    if (list.mode == SoundVariants::Mode::SequentialLoop || count == 1) {
        index = isFirst ? 0 : (index + 1) % count;
    } else if (isFirst) {
        index = core_.runtime.random().index(count);
    } else {
        const std::size_t other = core_.runtime.random().index(count - 1);
        // Draws from one fewer and steps over the last index, so no variant plays twice in a row.
        // With three variants and 1 played last, a draw of 0 gives 0 and a draw of 1 gives 2.
        index = other < index ? other : other + 1;
    }
    return &list.variants[index];
}

// A single record has a null list, which is never a key, so the record itself comes back; a list
// not played since its last stop gives null.
const SoundRecord* BVAudio::currentRecord(SoundRef sound) const {
    const auto last = lastVariants_.find(sound.list());
    return last == lastVariants_.end() ? sound.record() : &sound.list()->variants[last->second];
}

bool BVAudio::mayPlay(const SoundRecord& record) const {
    // The getters are also false during a video ad, so nothing new starts then. A record in two
    // muted groups stays silent until both are unmuted.
    return (record.isBackground ? getEnableBgm() : getEnableSfx()) &&
           std::ranges::none_of(mutedGroups_, [&](const SoundGroup* group) { return contains(*group, record); });
}

engine::SoundHandle BVAudio::handleToPlay(const SoundRecord& record) {
    if (const auto loaded = handles_.find(&record); loaded != handles_.end()) return loaded->second;
    // Records of type Sound are loaded on demand without a warning, since early Android never
    // keeps them loaded.
    if (record.mediaAPIType != MediaApiType::Sound) {
        core_.print(fmt::format(
            "WARNING : BVAudio : playSound - playing sound was not loaded (will load sound file: '{}')", record.file));
    }
    return loadSound(record);
}

int BVAudio::playOnChannel(const SoundRecord& record, const engine::SoundHandle& handle, engine::PlayOptions options) {
    const std::span<const int> wanted = record.channel.numbers();
    for (const int candidate : wanted.empty() ? std::span<const int>(kAnyChannel) : wanted) {
        options.channel = candidate;
        const int channel = mixer_.play(handle, options);
        // 0 means that the mixer did not start the sound there; with channels {5, 6}, a 0 for 5
        // leads to a try on 6.
        if (channel == 0) continue;
        // Replaces any earlier owner, so stopping the previous record does not cut off this sound.
        owners_[channel] = &record;
        if (record.fadein) mixer_.fade(channel, 1, *record.fadein);
        return channel;
    }
    core_.print("WARNING: BVAudio : playSound - Failed to play!");
    return 0;
}

bool BVAudio::hasLegacyMedia() const {
    return core_.platform.android && core_.platform.majorVersion < kFirstAndroidWithChannels;
}

bool BVAudio::usesLegacyMedia(const SoundRecord& record) const {
    // Music never takes the old path, whatever its mediaAPIType; an Sfx effect takes it on Android
    // 4 but not on 5.
    return hasLegacyMedia() && record.mediaAPIType != MediaApiType::None && !record.isBackground;
}

engine::SoundHandle BVAudio::readSound(const SoundRecord& record) {
    try {
        const std::filesystem::path file = core_.runtime.files().path(record.file, engine::Directory::Resources);
        // Music is streamed, while effects are loaded through the mixer.
        return record.isBackground ? engine::Mixer::loadStream(file) : mixer_.loadSound(file);
    } catch (const engine::Error& error) {
        const std::string text = fmt::format("BVAudio : loadSound - {}", error.what());
        core_.print("WARNING : " + text);
        core_.errors.sendErrorHit(text);
        // An engine error becomes a null handle, after being printed and reported, so an
        // unreadable file does not end the caller.
        return nullptr;
    }
}

void BVAudio::playLegacy(const SoundRecord& record, const engine::SoundHandle& handle) {
    if (record.mediaAPIType == MediaApiType::Sfx) {
        // The channel may still list a record whose sound has ended; without the erase, stopping
        // that record would stop this effect.
        owners_.erase(mixer_.play(handle));
    } else {
        // The new sound replaces the one that the single channel is playing.
        stopLegacy(record);
        mixer_.play(readSound(record), {.channel = kSingleSoundChannel});
    }
}

void BVAudio::stopLegacy(const SoundRecord& record) {
    // An Sfx effect has no remembered channel, so it is left to end by itself.
    if (record.mediaAPIType == MediaApiType::Sound) mixer_.stop(kSingleSoundChannel);
}

BVAudio::Stopped BVAudio::stopLoaded(RecordFilter filter, bool shouldDispose) {
    Stopped total;
    // A copy, because disposing changes the map.
    for (const auto& [record, handle] : std::map(handles_)) {
        // Records that fade out add 0 to the total, because stopWithFadeOut does not count
        // channels.
        if (filter(*record)) total.channels += stopSound(record, shouldDispose).channels;
    }
    return total;
}

// One record may own several channels. The result is a copy, so callers can erase from owners_
// while going through it.
std::vector<int> BVAudio::channelsOf(const SoundRecord* record) const {
    std::vector<int> channels;
    for (const auto& [channel, owner] : owners_) {
        if (owner == record) channels.push_back(channel);
    }
    return channels;
}

std::vector<int> BVAudio::ownedChannels() const {
    const auto channels = std::views::keys(owners_);
    return {channels.begin(), channels.end()};
}

void BVAudio::hold(std::vector<int>& held) {
    for (const int channel : ownedChannels()) {
        // Only channels that this call paused are kept, so a sound the game had paused itself is
        // not resumed by release.
        if (mixer_.pause(channel)) held.push_back(channel);
    }
}

void BVAudio::release(std::vector<int>& held) {
    // Empties the list as it resumes, so a second release does nothing.
    resumeChannels(std::exchange(held, {}));
}

void BVAudio::onSystemEvent(const engine::SystemEvent& event) {
    if (event.type == engine::SystemEvent::Type::Suspend) hold(heldForSuspension_);
    if (event.type != engine::SystemEvent::Type::Resume) return;
    // A video that began during the suspension found nothing playing; it takes over what the suspension holds.
    if (temporarilyDisabled_) {
        heldForVideo_.insert(heldForVideo_.end(), heldForSuspension_.begin(), heldForSuspension_.end());
        // With 3 and 4 held by the suspension, both now belong to the video; the release below
        // finds an empty list, and they resume when the video stops.
        heldForSuspension_.clear();
    }
    release(heldForSuspension_);
}

}  // namespace bvkit
