/*
 * Advances the entries on each track and poses a skeleton from them. `update` moves the clocks,
 * starts queued entries and clears finished ones; `apply` then mixes each track over the lower
 * ones and reports events and completions. The two have to alternate, because `update` decides by
 * `lastTime`, which only `apply` stores. Every change of a track's entry to a new one goes through
 * `setCurrent`, which sets up the cross-fade and reports the end and the start. Callbacks may
 * change the tracks at any of these points, so loops look each entry up again and hold a shared
 * pointer to it.
 */
#include "bvskel/AnimationState.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Error.hpp"
#include "engine/skeleton/MixTable.hpp"

namespace bvskel {
namespace {

/// Loops of an animation without length are counted in frames.
constexpr double kShortestLoop = 1.0 / 60;

// Keeps only the address of `animation`, which must outlive the entry.
AnimationState::Entry newEntry(const engine::Animation& animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = &animation;
    entry->loop = loop;
    entry->endTime = animation.duration;
    return entry;
}

// A single play stops at its last pose: with an end of 1, a time of 1.3 gives 1. A loop's time
// runs on unwrapped, and the animation gets the `loop` flag with it.
double heldTime(const TrackEntry& entry) {
    return entry.loop ? entry.time : std::min(entry.time, entry.endTime);
}

bool completes(const TrackEntry& entry) {
    if (!entry.loop) return entry.lastTime < entry.endTime && entry.endTime <= entry.time;
    if (entry.lastTime < 0) return false;
    return entry.endTime <= 0 || std::floor(entry.time / entry.endTime) > std::floor(entry.lastTime / entry.endTime);
}

/// Poses the entry that fades out under `entry`, if any, and gives the weight that `entry` has over it.
double applyPrevious(TrackEntry& entry, engine::Skeleton& skeleton) {
    if (!entry.previous) return entry.mix;
    const double time = heldTime(*entry.previous);
    entry.previous->animation->apply(skeleton, time, time, entry.previous->loop);
    // `mixDuration` is above 0 here, since `crossFade` sets `previous` only then. After 0.1 of 0.4
    // seconds with a `mix` of 1, the weight is 0.25.
    const double weight = entry.mixTime / entry.mixDuration * entry.mix;
    if (weight < 1) return weight;
    entry.previous.reset();
    return 1;
}

}  // namespace

template <typename Callback, typename... Details>
void AnimationState::report(Callback TrackCallbacks::*which, TrackEntry& entry, int track, const Details&... details) {
    // The callback is copied before the call, so that it may replace or clear itself while it
    // runs.
    if (const Callback callback = entry.*which) callback(entry, track, details...);
    if (const Callback callback = this->*which) callback(entry, track, details...);
}

// The start is reported before the entry is returned, so an `onStart` put on the returned entry
// comes too late; the state's own one hears it.
AnimationState::Entry AnimationState::setAnimation(int track, const engine::Animation& animation, bool loop) {
    engine::require(track >= 0, "track cannot be negative");
    Entry entry = newEntry(animation, loop);
    setCurrent(track, entry);
    return entry;
}

AnimationState::Entry AnimationState::setAnimationByName(int track, std::string_view name, bool loop) {
    return setAnimation(track, data_->skeletonData().animation(name), loop);
}

AnimationState::Entry AnimationState::addAnimation(int track, const engine::Animation& animation, bool loop,
                                                   double delay) {
    Entry last = getCurrent(track);
    // An ended entry is still on its track while its end callback runs. Anything queued behind it
    // would go away with it, so the animation is set at once instead.
    if (!last || last->ended) return setAnimation(track, animation, loop);
    while (last->next) {
        last = last->next;
    }
    last->next = newEntry(animation, loop);
    // With an end of 2 and a mix of 0.2, a delay of 0 becomes 1.8, so the cross-fade finishes as
    // the earlier animation ends.
    last->next->delay = delay > 0 ? delay : delay + last->endTime - data_->getMix(*last->animation, animation);
    return last->next;
}

AnimationState::Entry AnimationState::addAnimationByName(int track, std::string_view name, bool loop, double delay) {
    return addAnimation(track, data_->skeletonData().animation(name), loop, delay);
}

void AnimationState::clearTrack(int track) {
    const Entry entry = getCurrent(track);
    if (!entry) return;
    end(*entry, track);
    // What the end callback has put in its place plays on.
    if (getCurrent(track) == entry) tracks_[track].reset();
    // Keeps the last element filled, on which `maxTrack` relies. Gaps below it stay.
    while (!tracks_.empty() && !tracks_.back()) {
        tracks_.pop_back();
    }
}

void AnimationState::clearTracks() {
    for (int track = 0, last = maxTrack(); track <= last; ++track) {
        clearTrack(track);
    }
    // Unlike in `clearTrack`, what an end callback has started does not survive.
    tracks_.clear();
}

AnimationState::Entry AnimationState::getCurrent(int track) const {
    return track >= 0 && track <= maxTrack() ? tracks_[track] : nullptr;
}

void AnimationState::update(double delta) {
    delta *= timeScale;
    for (int track = 0, last = maxTrack(); track <= last; ++track) {
        const Entry entry = getCurrent(track);
        if (!entry) continue;
        entry->time += delta * entry->timeScale;
        if (entry->previous) {
            entry->previous->time += delta * entry->previous->timeScale;
            entry->mixTime += delta * entry->previous->timeScale;
        }
        if (const Entry next = entry->next) {
            // Counted from the last applied time, so the overshoot is kept: applied up to 1.9 with
            // a delay of 1.8, the next entry starts at 0.1. `next` is a copy because `setCurrent`
            // empties the field it came from.
            next->time = entry->lastTime - next->delay;
            if (next->time >= 0) setCurrent(track, next);
        } else if (!entry->loop && entry->lastTime >= entry->endTime) {
            // Waits until an apply has reached the end, so that the last pose is shown and the
            // completion is reported first.
            clearTrack(track);
        }
    }
}

void AnimationState::apply(engine::Skeleton& skeleton) {
    for (int track = 0, last = maxTrack(); track <= last; ++track) {
        if (const Entry entry = getCurrent(track)) applyEntry(*entry, track, skeleton);
    }
}

void AnimationState::applyEntry(TrackEntry& entry, int track, engine::Skeleton& skeleton) {
    const double time = heldTime(entry);
    const std::size_t firstEvent = events_.size();
    const double weight = applyPrevious(entry, skeleton);
    entry.animation->mix(skeleton, entry.lastTime, time, entry.loop, &events_, weight);
    const bool completed = completes(entry);
    // Stored before any callback, which may apply this state again.
    entry.lastTime = entry.time;

    // Goes by index, since an apply inside a callback may grow the vector and move its elements.
    // That apply cuts the vector back to the size it found, so these events stay in place.
    for (std::size_t index = firstEvent, end = events_.size(); index < end; ++index) {
        report(&TrackCallbacks::onEvent, entry, track, *events_[index]);
    }
    events_.resize(firstEvent);
    if (completed) {
        const int loopCount = static_cast<int>(time / std::max(entry.endTime, kShortestLoop));
        report(&TrackCallbacks::onComplete, entry, track, loopCount);
    }
}

// The end is reported while the old entry is still current, the start when the new one is. The
// track count is read after the end callback, which may have changed it.
void AnimationState::setCurrent(int track, const Entry& entry) {
    if (const Entry current = getCurrent(track)) {
        current->next.reset();
        crossFade(current, *entry);
        end(*current, track);
    }
    if (track > maxTrack()) tracks_.resize(track + 1);
    tracks_[track] = entry;
    report(&TrackCallbacks::onStart, *entry, track);
}

void AnimationState::crossFade(const Entry& from, TrackEntry& to) const {
    const Entry older = std::exchange(from->previous, nullptr);
    to.mixDuration = data_->getMix(*from->animation, *to.animation);
    if (to.mixDuration <= 0) return;
    to.mixTime = 0;
    // Of a cross-fade that is cut short, the side that still shows more fades out.
    to.previous = older && from->mixTime / from->mixDuration < 0.5 ? older : from;
}

// The flag is set before the report, so a callback that clears the same track does not cause a
// second one.
void AnimationState::end(TrackEntry& entry, int track) {
    if (!std::exchange(entry.ended, true)) report(&TrackCallbacks::onEnd, entry, track);
}

}  // namespace bvskel
