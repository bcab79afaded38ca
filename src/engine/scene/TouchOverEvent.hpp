/// For whoever counts fingers: the end of a touch may go to another node, or to none.
#pragma once

#include "engine/scene/Touch.hpp"

namespace engine {

/// Application-wide, after the end or cancel of a touch has been delivered.
struct TouchOverEvent {
    TouchId id;
};

}  // namespace engine
