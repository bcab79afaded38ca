/*
 * Drives a skeleton with several named animation states, each of which owns the animations that
 * its configuration lists. Starting creates `playback_` and subscribes to frames; each frame runs
 * `update`, which advances and applies the states in the order of `states_` and then refreshes the
 * world transforms. Requests by animation name are routed through `stateForAnimation_`. Pausing
 * drops only the frame subscription and the last time, while stopping drops `playback_` and clears
 * the tracks. Callbacks from the configuration may stop or release the skeleton, so the methods
 * that run them hold a reference to it where they go on using it.
 */
#include "bvskel/BVSkeleton.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvskel/CustomAttachments.hpp"
#include "engine/core/Error.hpp"

namespace bvskel {
namespace {

/// Makes a callback of the configuration into one of an animation state.
template <typename... Details>
std::function<void(Details...)> boundTo(BVSkeleton& skeleton,
                                        const std::function<void(BVSkeleton&, Details...)>& callback) {
    // An empty callback stays empty, so that `report` skips it. Otherwise only a reference is
    // captured: the callback has to stay where it is in `config_` as long as the state exists.
    if (!callback) return {};
    return [&skeleton, &callback](Details... details) { callback(skeleton, details...); };
}

}  // namespace

// The bases read `config` before it is moved from; what follows the move reads `config_`.
BVSkeleton::BVSkeleton(SkeletonContext& context, BVSkeletonConfig config)
    : SkeletonBinding(context.ui.core.runtime, context.dataOf(config.json)),
      BVGameObject(context.ui.core, {}, config.notifications),
      context_(context),
      config_(std::move(config)),
      stateData_(context.dataOf(config_.json)),
      custom_(std::make_unique<CustomAttachments>(context, *this, config_.customAttachmentConfigs)) {
    if (config_.baseImageSheetFolder.empty()) {
        // "art/hero.json" gives "art/". Without a slash, `rfind` gives npos, which wraps to 0 when
        // 1 is added and leaves the folder empty.
        config_.baseImageSheetFolder = config_.json.substr(0, config_.json.rfind('/') + 1);
    }
    // A mix has a direction: a time for "walk" to "run" says nothing about "run" to "walk".
    for (const auto& [from, followers] : config_.mixes) {
        for (const auto& [to, seconds] : followers) {
            stateData_.setMix(from, to, seconds);
        }
    }
    makeStates();
    onFinalize.add([this] { gameObject_stop(); });
}

BVSkeleton::~BVSkeleton() = default;

// The order of `states_` is the order of posing, in which later states go over earlier ones. Names
// in `zIndex` are pushed to the front, so {"a", "b"} with a further entry "c" gives b, a, c. Names
// without an entry are passed over, and of entries with the same name only the first is made.
void BVSkeleton::makeStates() {
    const auto& entries = config_.animationStates;
    for (const std::string& name : config_.zIndex) {
        const auto entry = std::ranges::find(entries, name, &AnimationStateConfig::name);
        if (entry != entries.end() && !findState(name)) states_.push_front(makeState(*entry));
    }
    for (const AnimationStateConfig& entry : entries) {
        if (!findState(entry.name)) states_.push_back(makeState(entry));
    }
}

BVSkeleton::NamedState BVSkeleton::makeState(const AnimationStateConfig& entry) {
    AnimationState state(stateData_);
    state.onStart = boundTo(*this, entry.onStart);
    state.onEnd = boundTo(*this, entry.onEnd);
    state.onComplete = boundTo(*this, entry.onComplete);
    // An event whose name reads as a custom name goes to the custom attachments, and the
    // configured `onEvent` does not hear of it. `entry` is captured by reference and lies in
    // `config_`.
    state.onEvent = [this, &entry](TrackEntry& playing, int track, const engine::SkeletonEvent& event) {
        const DataPath path = config_.namesFromDataPath(event.name);
        if (const auto* name = std::get_if<CustomName>(&path)) return custom_->carryOut(*name, event.stringValue);
        engine::call(entry.onEvent, *this, playing, track, event);
    };
    for (const std::string& animation : entry.animations) {
        // An animation that several states list belongs to the one made last.
        stateForAnimation_.insert_or_assign(animation, entry.name);
    }
    return {entry.name, std::move(state)};
}

AnimationState* BVSkeleton::findState(std::string_view stateName) {
    const auto found = std::ranges::find(states_, stateName, &NamedState::name);
    return found == states_.end() ? nullptr : &found->state;
}

AnimationState& BVSkeleton::stateFor(std::string_view animation) {
    const auto found = stateForAnimation_.find(animation);
    if (found == stateForAnimation_.end()) {
        throw engine::Error(fmt::format("BVSkeleton : ERROR : No animation state lists \"{}\"", animation));
    }
    // Never null: names enter the map only in `makeState`, whose result is put into `states_`.
    return *findState(found->second);
}

void BVSkeleton::setAnimationByName(std::string_view name, bool loop, int track) {
    // Keeps the skeleton alive if a callback lets go of the last other reference.
    const auto held = weak_from_this().lock();
    stateFor(name).setAnimationByName(track, name, loop);
    // Poses the new animation at once instead of at the next frame. `playback_` is tested only now
    // because a callback of the line above may have stopped the skeleton, and `update` needs it.
    if (playback_) return update({.time = core().runtime.now()});
    core().print("WARNING : BVSkeleton : calling setAnimationByName before addSkeletonEnterFrameListener.");
}

void BVSkeleton::addAnimationByName(std::string_view name, bool loop, int track) {
    const auto held = weak_from_this().lock();
    stateFor(name).addAnimationByName(track, name, loop);
}

void BVSkeleton::stopAllAnimations() {
    const auto held = weak_from_this().lock();
    for (NamedState& named : states_) {
        named.state.clearTracks();
    }
}

void BVSkeleton::pauseAllAnimations() {
    if (!playback_) return;
    playback_->frames.reset();
    // Without this, the whole pause would count as play time at the first frame after resuming.
    playback_->lastTime.reset();
}

void BVSkeleton::resumeAllAnimations() {
    // Does nothing before a start, and does not subscribe a second time when already running.
    if (!playback_ || playback_->frames) return;
    playback_->frames =
        core().runtime.loop().subscribe<engine::FrameEvent>([this](const auto& frame) { update(frame); });
}

bool BVSkeleton::hasAnimationPlaying() const {
    // Relies on a state dropping its empty tracks at the end. A paused skeleton still counts as
    // playing.
    return std::ranges::any_of(states_, [](const NamedState& named) { return named.state.maxTrack() >= 0; });
}

AnimationState::Entry BVSkeleton::getCurrentAnimationData(std::string_view stateName, int track) const {
    const auto found = std::ranges::find(states_, stateName, &NamedState::name);
    return found == states_.end() ? nullptr : found->state.getCurrent(track);
}

void BVSkeleton::changeSkin(std::string_view skinName) {
    setSkin(skinName);
    setToSetupPose();
}

const SlotImage* BVSkeleton::getObjectFromSlot(std::string_view slotName) const {
    const auto slot = data().findSlot(slotName);
    return slot ? imageOf(slots()[*slot]) : nullptr;
}

void BVSkeleton::update(const engine::FrameEvent& frame) {
    const auto held = weak_from_this().lock();
    // An update inside a frame reads the clock, which may be ahead of that frame's own time.
    const engine::Milliseconds from = playback_->lastTime.value_or(frame.time);
    // Time never runs backwards: after an update at 1020 ms, a frame stamped 1016 gives a delta of
    // 0. The first update after a start or a resume has no last time and also gives 0.
    const engine::Milliseconds to = std::max(from, frame.time);
    // While paused no time is stored, so an update made then poses the skeleton without moving its
    // animations.
    if (playback_->frames) playback_->lastTime = to;
    const double delta = engine::Seconds(to - from).count() * timeScale;

    engine::call(config_.enterFrameCallback, *this, frame);
    // Each state is applied before the next one is advanced, so later states mix over what earlier
    // ones have posed.
    for (NamedState& named : states_) {
        named.state.update(delta);
        named.state.apply(*this);
    }
    const bool playing = hasAnimationPlaying();
    // A callback may have stopped the skeleton, whose last pose is then still to be drawn.
    const bool wasPlaying = !playback_ || std::exchange(playback_->wasPlaying, playing);
    // One more refresh follows the update in which the last animation ends; after that an idle
    // skeleton skips the work.
    if (playing || wasPlaying) updateWorldTransform();
}

void BVSkeleton::gameObject_start(StartOptions options) {
    feed(Input::Start, [this, options](Input) { onStart(options); });
}

void BVSkeleton::onStart(StartOptions options) {
    if (!options.doNotSetToSetupPose) setToSetupPose();
    // Has to come before `resumeAllAnimations`, which does nothing without it, and before the
    // start callback, so that an animation set there is posed at once.
    playback_.emplace(Playback{});
    resumeAllAnimations();
    engine::call(config_.callbacks.onStart, *this);
}

void BVSkeleton::onStop() {
    const auto held = weak_from_this().lock();
    // Goes first, so that no further frame arrives and an animation set by an end callback is not
    // posed. The stop callback comes last, when the tracks are empty.
    playback_.reset();
    custom_->stopAll();
    stopAllAnimations();
    engine::call(config_.callbacks.onStop, *this);
}

void BVSkeleton::onPause() {
    pauseAllAnimations();
    engine::call(config_.callbacks.onPause, *this);
}

void BVSkeleton::onResume() {
    resumeAllAnimations();
    engine::call(config_.callbacks.onResume, *this);
}

// The configured maker is asked first, and a null from it falls through to the name. A custom name
// goes to the custom attachments. A frame name with sheet "body" and image "arm" takes "arm" from
// "body.png" in the base folder. Any other name throws.
engine::Ref<engine::Node> BVSkeleton::createImage(const engine::Attachment& attachment) {
    if (config_.createImage) {
        if (auto image = config_.createImage(attachment, *this)) return image;
    }
    const DataPath path = config_.namesFromDataPath(attachment.name);
    if (const auto* name = std::get_if<CustomName>(&path)) return custom_->create(*name);
    if (const auto* name = std::get_if<FrameName>(&path)) {
        return context_.ui.style.newImage({config_.baseImageSheetFolder + name->sheetName + ".png", name->imageName});
    }
    throw engine::Error("BVSkeleton : ERROR : Found atachment without '/' nor custom createImage " + attachment.name);
}

void BVSkeleton::destroyImage(const SlotImage& image) {
    SkeletonBinding::destroyImage(image);
    // Called for every image, whichever way `createImage` made it.
    custom_->forget(*image.node);
}

}  // namespace bvskel
