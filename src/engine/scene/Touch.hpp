/// The events of a finger on the screen. Positions are in content coordinates.
#pragma once

#include "engine/core/Geometry.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

using TouchId = int;

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    TouchId id = 1;
    Point position;
    /// Where the touch began.
    Point start;
    Milliseconds time{};
    /// The node whose listener is being called.
    Node* target = nullptr;

    bool isOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// Follows the end of a touch that hardly moved.
struct TapEvent {
    Point position;
    /// 2 for the second of two quick taps on one spot, and so on.
    int numTaps = 1;
    Node* target = nullptr;
};

}  // namespace engine
