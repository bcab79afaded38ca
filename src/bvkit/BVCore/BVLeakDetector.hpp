/// Prints, at a fixed interval, which of the tracked objects are still alive.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace bvkit {

class BVCore;

struct LeakDetectorConfig {
    Milliseconds delay = 500ms;
    /// Gets each living object; by default its address is printed.
    std::function<void(const void* object)> print;
};

class BVLeakDetector : public TimerControls {
public:
    /// Any shared object, or the watch of a `Lifetime`. Tracking keeps nothing alive.
    using Tracked = std::weak_ptr<const void>;

    explicit BVLeakDetector(BVCore& core);

    /// Does nothing while the detector runs.
    void start(LeakDetectorConfig config = {});
    void stop();

    void track(const Tracked& object) { objects_.insert(object); }
    void untrack(const Tracked& object) { objects_.erase(object); }
    void untrackAll() { objects_.clear(); }

private:
    void report(const LeakDetectorConfig& config);

    BVCore& core_;
    std::set<Tracked, std::owner_less<>> objects_;
};

}  // namespace bvkit
