/*
 * Passes SDL events on to the runtime. Mouse and finger events are mapped to content coordinates
 * and meet in one path, which numbers the pointers that are held down. A pointer has an entry in
 * touches_ from a press inside the visible bounds until its release or a cancel, and whatever it
 * does without an entry is dropped. Window changes cancel touches and suspend or resume the
 * runtime.
 */
#include "host/WindowInput.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include <SDL.h>

#include "engine/Runtime.hpp"
#include "engine/render/Display.hpp"
#include "host/StandIns/TextEntryStandIn.hpp"

namespace host {
namespace {

using engine::Point;
using engine::TouchPhase;

TouchPhase phaseOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN: return TouchPhase::Began;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP: return TouchPhase::Ended;
        default: return TouchPhase::Moved;
    }
}

std::string nameOf(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "back";
    if (key == SDLK_VOLUMEUP) return "volumeUp";
    if (key == SDLK_VOLUMEDOWN) return "volumeDown";
    std::string name = SDL_GetKeyName(key);
    // std::tolower is undefined for negative values, so the characters pass through unsigned char.
    // "Left Shift" becomes "left shift".
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

engine::KeyEvent keyOf(const SDL_KeyboardEvent& event) {
    return {nameOf(event.keysym.sym),
            event.type == SDL_KEYDOWN ? engine::KeyEvent::Phase::Down : engine::KeyEvent::Phase::Up};
}

}  // namespace

void WindowInput::handle(const SDL_Event& event, const WindowGeometry& window) {
    const auto inContent = [&window](double x, double y) { return window.toContent.apply(Point{x, y}); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A press or release of any other button stops here, so a right click never begins a
            // touch.
            if (event.button.button != SDL_BUTTON_LEFT) break;
            onMouse(phaseOf(event), event.button.which, inContent(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            onMouse(phaseOf(event), event.motion.which, inContent(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so they are scaled to mouse
            // units before the shared transform: 0.5 across a window 800 wide is 400.
            onPointer(phaseOf(event), {event.tfinger.touchId, event.tfinger.fingerId},
                      inContent(event.tfinger.x * window.size.width, event.tfinger.y * window.size.height));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys send further SDL_KEYDOWN events with repeat set. Those go out as Typing,
            // so the runtime sees one Down for a press.
            if (event.key.repeat == 0) {
                runtime_.key(keyOf(event.key));
            } else {
                runtime_.loop().dispatch(Typing{.repeatedKey = nameOf(event.key.keysym.sym)});
            }
            break;
        case SDL_TEXTINPUT: runtime_.loop().dispatch(Typing{.text = event.text.text}); break;
        case SDL_WINDOWEVENT: onWindow(event.window.event); break;
        // Also SIGTERM and SIGINT.
        case SDL_QUIT: runtime_.requestExit(); break;
        default: break;
    }
}

void WindowInput::onMouse(TouchPhase phase, std::uint32_t mouse, Point position) {
    // SDL echoes the first finger as a mouse.
    if (mouse != SDL_TOUCH_MOUSEID) onPointer(phase, {SDL_MOUSE_TOUCHID, 0}, position);
}

void WindowInput::onPointer(TouchPhase phase, Pointer pointer, Point position) {
    // The bars beside a resized screen are not part of it.
    if (phase == TouchPhase::Began && runtime_.display().visibleBounds().contains(position)) {
        // Takes the lowest number not in use: while 1 and 3 are held, the next finger gets 2.
        engine::TouchId free = 1;
        while (std::ranges::any_of(touches_, [free](const auto& touch) { return touch.second == free; })) {
            ++free;
        }
        touches_.emplace(pointer, free);
    }
    const auto found = touches_.find(pointer);
    // A press on the bars left no entry, so its moves and release end here. A touch that began
    // inside is followed even when it leaves the bounds.
    if (found == touches_.end()) return;
    const engine::TouchId id = found->second;
    // The number was copied above because erasing invalidates the iterator.
    if (phase == TouchPhase::Ended) touches_.erase(found);
    runtime_.touch(phase, position, id);
}

void WindowInput::onWindow(int change) {
    switch (change) {
        case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouches(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            cancelTouches();
            runtime_.suspend();
            break;
        // Maximizing a window that was never minimized also lands here, so resume can come without
        // a suspend before it.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: runtime_.resume(); break;
        default: break;
    }
}

void WindowInput::cancelTouches() {
    // Fingers still down lose their entries, so their later moves and releases are ignored until
    // they press again.
    touches_.clear();
    runtime_.cancelTouches();
}

}  // namespace host
