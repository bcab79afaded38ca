/// One animation of a skeleton file: timelines of keys that pose a skeleton at any time. Times are seconds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/Geometry.hpp"

namespace engine {

class Skeleton;

/// Stands for one attachment name of one slot.
using AttachmentId = std::size_t;

/// An event key. Values that the key leaves out are those of the event's definition.
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

/// Points into the animations that fired.
using SkeletonEvents = std::vector<const SkeletonEvent*>;

template <typename Value>
struct TimelineKey {
    double time = 0;
    Value value{};
    /// Shapes the way from the key before to this one.
    easing::Curve curve = easing::linear;
};

/// In order of time.
template <typename Value>
using TimelineKeys = std::vector<TimelineKey<Value>>;

template <typename Value>
struct Timeline {
    /// The index of a bone or a slot.
    std::size_t target = 0;
    TimelineKeys<Value> keys;
};

struct Animation {
    std::string name;
    double duration = 0;

    // Bone keys hold finished values: the setup pose is already counted in.
    std::vector<Timeline<Point>> translations;
    std::vector<Timeline<double>> rotations;
    std::vector<Timeline<Point>> scales;
    std::vector<Timeline<Color>> colors;
    std::vector<Timeline<double>> alphas;
    std::vector<Timeline<std::optional<AttachmentId>>> attachments;
    TimelineKeys<std::vector<std::size_t>> drawOrder;
    TimelineKeys<SkeletonEvent> events;

    /// Poses `skeleton` as at `time`, and appends to `fired`, if given, the events after `lastTime` up to `time`.
    void apply(Skeleton& skeleton, double lastTime, double time, bool loop, SkeletonEvents* fired = nullptr) const {
        mix(skeleton, lastTime, time, loop, fired, 1);
    }
    /// The same, but moves the skeleton only `weight` of the way from its present pose.
    void mix(Skeleton& skeleton, double lastTime, double time, bool loop, SkeletonEvents* fired, double weight) const;
};

}  // namespace engine
