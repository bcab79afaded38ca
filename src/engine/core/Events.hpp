/// The application-wide events that the engine raises.
#pragma once

#include <string>

#include "engine/core/Time.hpp"

namespace engine {

/// Once a step, after timers and tweens.
struct FrameEvent {
    Milliseconds time;
    Milliseconds elapsed;
};

/// `Start` and then `Open` come in the first step; `Resume` and then `Open` on each return.
struct SystemEvent {
    enum class Type { Start, Open, Suspend, Resume, Exit };

    Type type;
    /// With `Open`: the address by which another application opened this one, if any.
    std::string url;

    /// The moments at which everything is saved.
    bool isSuspendOrExit() const { return type == Type::Suspend || type == Type::Exit; }
};

/// Last in every step, and after the suspend and exit events: what the step changed is settled now. When `leaving`,
/// the application may not come back, so nothing may be left unfinished.
struct StepEndEvent {
    bool leaving = false;
};

/// "unhandledError": an exception left a callback, or was caught by a protected call.
struct UnhandledErrorEvent {
    std::string errorMessage;
    std::string stackTrace;
    bool safeCall = false;
};

struct KeyEvent {
    enum class Phase { Down, Up };

    /// "back", "volumeUp", "volumeDown", or the key's name in lower case: "a", "space", "left".
    std::string keyName;
    Phase phase;
};

/// Accelerations in multiples of gravity.
struct AccelerometerEvent {
    double xGravity = 0;
    double yGravity = 0;
    double zGravity = 0;
    double xInstant = 0;
    double yInstant = 0;
    double zInstant = 0;
    bool isShake = false;
};

enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

struct OrientationEvent {
    Orientation type;
};

}  // namespace engine
