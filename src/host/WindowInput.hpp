/// Turns a window's events into the engine's: touches, keys, typing, suspend, resume and the wish to exit.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Geometry.hpp"
#include "engine/scene/Touch.hpp"

union SDL_Event;

namespace engine {
class Runtime;
}

namespace host {

/// A window as it stands, in the units of its mouse events.
struct WindowGeometry {
    engine::Size size;
    engine::Transform toContent;
};

class WindowInput {
public:
    explicit WindowInput(engine::Runtime& runtime) : runtime_(runtime) {}

    void handle(const SDL_Event& event, const WindowGeometry& window);

private:
    /// A touch screen and a finger on it, or the mouse.
    using Pointer = std::pair<std::int64_t, std::int64_t>;

    void onMouse(engine::TouchPhase phase, std::uint32_t mouse, engine::Point position);
    void onPointer(engine::TouchPhase phase, Pointer pointer, engine::Point position);
    void onWindow(int change);
    void cancelTouches();

    engine::Runtime& runtime_;
    std::map<Pointer, engine::TouchId> touches_;
};

}  // namespace host
