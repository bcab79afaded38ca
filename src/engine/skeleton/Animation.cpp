/*
 * Poses a skeleton from timelines of keys and gathers the events passed on the way. `mix` brings
 * looped times into one round, then samples bones, slots, attachments and draw order at that time,
 * and collects events last. Only local bone values are written, so world transforms need an update
 * afterwards. All lookups are binary searches and rely on keys sorted by time.
 */
#include "engine/skeleton/Animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.hpp"

namespace engine {
namespace {

// Lies before any key at 0, so that a new round fires an event placed at its very start.
constexpr double kBeforeStart = -1;

template <typename Value>
Value between(const Value& from, const Value& to, double share) {
    return from + (to - from) * share;
}

/// Overshooting easings must not push a colour out of its range.
Color between(const Color& from, const Color& to, double share) {
    return mix(from, to, std::clamp(share, 0.0, 1.0));
}

// A key exactly at `time` counts as reached: for keys at 0, 1 and 2, a time of 1 gives the key at
// 2.
template <typename Value>
auto firstKeyAfter(const TimelineKeys<Value>& keys, double time) {
    return std::ranges::upper_bound(keys, time, {}, &TimelineKey<Value>::time);
}

/// The value of the last key reached, if any.
template <typename Value>
const Value* reachedAt(const TimelineKeys<Value>& keys, double time) {
    const auto next = firstKeyAfter(keys, time);
    return next == keys.begin() ? nullptr : &std::prev(next)->value;
}

/// Calls `write(target, value)` for each timeline that has begun.
template <typename Value, typename Write>
void sample(const std::vector<Timeline<Value>>& timelines, double time, Write write) {
    for (const auto& [target, keys] : timelines) {
        const auto next = firstKeyAfter(keys, time);
        // Before its first key a timeline writes nothing, and the target keeps the pose it has.
        if (next == keys.begin()) continue;
        const auto& last = *std::prev(next);
        if (next == keys.end()) {
            write(target, last.value);
        } else {
            // The divisor is above zero, since `last` is at or before `time` and `next` after it.
            // Between keys at 1 and 3, a time of 1.5 gives 0.25.
            const double progress = (time - last.time) / (next->time - last.time);
            write(target, between(last.value, next->value, next->curve.shape(progress)));
        }
    }
}

template <typename Value>
void blend(Value& current, const Value& wanted, double weight) {
    current = weight >= 1 ? wanted : between(current, wanted, weight);
}

/// A cross-fade takes the short way round.
void blendAngle(double& current, double wanted, double weight) {
    // From 350 to 10 the remainder is 20, not -340, so half the weight gives 360. The result is
    // not brought back into one turn.
    current = weight >= 1 ? wanted : current + std::remainder(wanted - current, 360) * weight;
}

void poseBones(const Animation& animation, std::span<Bone> bones, double time, double weight) {
    sample(animation.translations, time, [&](auto bone, Point to) { blend(bones[bone].local.position, to, weight); });
    sample(animation.rotations, time,
           [&](auto bone, double to) { blendAngle(bones[bone].local.rotation, to, weight); });
    sample(animation.scales, time, [&](auto bone, Point to) { blend(bones[bone].local.scale, to, weight); });
}

void poseSlots(const Animation& animation, Skeleton& skeleton, double time, double weight) {
    const std::span<Slot> slots = skeleton.slots();
    sample(animation.colors, time, [&](auto slot, const Color& to) { blend(slots[slot].color, to, weight); });
    // Follows the colours, so on a slot with both timelines it works on the alpha that they left.
    sample(animation.alphas, time,
           [&](auto slot, double to) { blend(slots[slot].color.a, std::clamp(to, 0.0, 1.0), weight); });
    for (const auto& [slot, keys] : animation.attachments) {
        // Names cannot be blended, so they switch at once whatever the weight. A null pointer
        // means that no key was reached; an empty id is a key that clears the slot.
        if (const auto* id = reachedAt(keys, time)) skeleton.setAttachment(slot, *id);
    }
    if (const auto* order = reachedAt(animation.drawOrder, time)) skeleton.setDrawOrder(*order);
}

// Takes keys after `after` up to and including `upTo`, so steps that follow on from each other
// fire a key on their border once.
void collect(const TimelineKeys<SkeletonEvent>& keys, double after, double upTo, SkeletonEvents& fired) {
    for (auto key = firstKeyAfter(keys, after); key != keys.end() && key->time <= upTo; ++key) {
        fired.push_back(&key->value);
    }
}

}  // namespace

void Animation::mix(Skeleton& skeleton, double lastTime, double time, bool loop, SkeletonEvents* fired,
                    double weight) const {
    bool wrapped = false;
    if (loop && duration > 0) {
        // With a duration of 2, going from 1.5 to 2.5 is round 0 to round 1: it wraps, poses at
        // 0.5, and fires the events after 1.5 up to 2, then those from 0 to 0.5.
        const double round = std::floor(time / duration);
        const double lastRound = std::max(0.0, std::floor(lastTime / duration));
        wrapped = round > lastRound;
        time = std::max(0.0, time - round * duration);
        // A negative `lastTime` stays as it is, so that a first call can fire events at 0.
        if (lastTime > 0) lastTime = std::max(0.0, lastTime - lastRound * duration);
    }
    poseBones(*this, skeleton.bones(), time, weight);
    poseSlots(*this, skeleton, time, weight);
    if (!fired) return;
    if (wrapped) collect(events, lastTime, duration, *fired);
    collect(events, wrapped ? kBeforeStart : lastTime, time, *fired);
}

}  // namespace engine
