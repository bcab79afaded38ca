/// Turns a host's presses, moves and lifts into touches and taps for the stage and the overlay above it.
#pragma once

#include <map>

#include "engine/scene/Touch.hpp"

namespace engine {

class Loop;
class Stage;

/// A touch stays to its end with the stage that it began on.
class Fingers {
public:
    Fingers(Loop& loop, Stage& stage, Stage& overlay) : loop_(loop), stage_(stage), overlay_(overlay) {}

    void setMultitouch(bool enabled) { multitouch_ = enabled; }
    void report(TouchPhase phase, Point position, TouchId id);
    void cancelAll();

private:
    struct Finger {
        Point start;
        Stage* stage;
        bool strayed = false;
    };

    void press(Point position, TouchId id);
    void tap(Stage& stage, Point position);

    Loop& loop_;
    Stage& stage_;
    Stage& overlay_;
    bool multitouch_ = false;
    std::map<TouchId, Finger> down_;
    TapEvent lastTap_{.numTaps = 0};
    Milliseconds lastTapTime_{};
};

}  // namespace engine
