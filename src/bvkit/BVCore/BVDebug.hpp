/// The developer's performance overlay, and the keys that switch the engine's way of drawing.
#pragma once

#include <optional>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/Vocabulary.hpp"

namespace engine {
class Group;
}

namespace bvkit {

class BVCore;

struct FPSOverlayParams {
    bool showMemoryUsage = true;
    /// Frames per second; otherwise frame times in milliseconds.
    bool showFrameTimeAsFPS = true;
    /// How many recent frames the worst and the mean figure cover.
    int maxSavedTimes = engine::kStepsPerSecond;
    /// Frames from one refresh to the next.
    int updateInterval = 5;
    /// A square for each figure: green at the full rate, red towards zero.
    bool coloredDisplay = false;
    bool textualDisplay = true;
};

/// Names of keys.
struct DebugToggleParams {
    /// By default "v", and "volumeUp" on Android.
    std::optional<std::string> wireframe;
    /// By default "n", and "volumeDown" on Android.
    std::optional<std::string> physicsHybrid;
};

class BVDebug {
public:
    explicit BVDebug(BVCore& core);

    /// Makes the overlay at the first call; it comes onto the stage a moment later.
    Ref<engine::Group> showFPS(const FPSOverlayParams& params = {});
    /// Only in debug builds, and only the first call counts.
    void addDebugToggles(const DebugToggleParams& params = {});

private:
    BVCore& core_;
    Ref<engine::Group> overlay_;
    Subscription keys_;
    TimerControls timers_;
};

}  // namespace bvkit
