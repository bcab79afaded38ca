/// Plays a skeleton's animations on numbered tracks: queues and cross-fades them, and reports what happens.
/// Times are seconds. Callbacks may set, queue and clear animations of the state that calls them.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.hpp"

namespace engine {
class MixTable;
}

namespace bvskel {

struct TrackEntry;

/// An entry's own callbacks run before those of its state.
struct TrackCallbacks {
    std::function<void(TrackEntry&, int track)> onStart;
    /// Once for each entry, when it is replaced or its track is cleared.
    std::function<void(TrackEntry&, int track)> onEnd;
    /// At the end of the animation, or of each of its loops.
    std::function<void(TrackEntry&, int track, int loopCount)> onComplete;
    std::function<void(TrackEntry&, int track, const engine::SkeletonEvent&)> onEvent;
};

/// One animation on a track.
struct TrackEntry : TrackCallbacks {
    const engine::Animation* animation = nullptr;
    bool loop = false;
    /// Queued to follow this one.
    std::shared_ptr<TrackEntry> next;
    /// Fading out under this one.
    std::shared_ptr<TrackEntry> previous;
    /// For a queued entry: the play time of the entry before it at which it starts.
    double delay = 0;
    double time = 0;
    /// The play time at the last apply; negative before the first.
    double lastTime = -1;
    double endTime = 0;
    double timeScale = 1;
    double mixTime = 0;
    double mixDuration = 0;
    /// The weight of this entry over what was applied before it.
    double mix = 1;
    bool ended = false;
};

class AnimationState : public TrackCallbacks {
public:
    using Entry = std::shared_ptr<TrackEntry>;

    /// `data` must outlive the state.
    explicit AnimationState(const engine::MixTable& data) : data_(&data) {}

    /// Replaces what plays on `track`, and what is queued there, at once.
    Entry setAnimation(int track, const engine::Animation& animation, bool loop);
    Entry setAnimationByName(int track, std::string_view name, bool loop);
    /// Queues behind the last entry of `track`. A `delay` of 0 or less counts from that entry's end, less the mix.
    Entry addAnimation(int track, const engine::Animation& animation, bool loop, double delay = 0);
    Entry addAnimationByName(int track, std::string_view name, bool loop, double delay = 0);

    void clearTrack(int track);
    void clearTracks();

    Entry getCurrent(int track) const;
    /// The highest track that holds an entry; -1 when nothing plays.
    int maxTrack() const { return static_cast<int>(tracks_.size()) - 1; }

    void update(double delta);
    void apply(engine::Skeleton& skeleton);

    double timeScale = 1;

private:
    void setCurrent(int track, const Entry& entry);
    void crossFade(const Entry& from, TrackEntry& to) const;
    void end(TrackEntry& entry, int track);
    void applyEntry(TrackEntry& entry, int track, engine::Skeleton& skeleton);

    template <typename Callback, typename... Details>
    void report(Callback TrackCallbacks::*which, TrackEntry& entry, int track, const Details&... details);

    const engine::MixTable* data_;
    /// The last one is never empty.
    std::vector<Entry> tracks_;
    /// A stack: an apply inside a callback keeps its events above those still being reported.
    engine::SkeletonEvents events_;
};

}  // namespace bvskel
