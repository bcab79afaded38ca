/// One running engine: everything that a game is lent, and the step that drives it. A host makes it and feeds it input.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Timers.hpp"
#include "engine/scene/Touch.hpp"

namespace engine {

class Assets;
class Background;
class Clock;
class Device;
class Display;
class DrawList;
class Files;
class HttpClient;
class Mixer;
class Random;
class Stage;
class Tweens;
struct RuntimeOptions;

/// For debugging: `Wireframe` draws the edges of the stage's triangles, `Hybrid` the physics bodies over the stage.
enum class DrawMode { Normal, Wireframe, Hybrid };

class Runtime {
public:
    Runtime(const Clock& clock, RuntimeOptions options);
    ~Runtime();

    Log& log();
    Loop& loop();
    Timers& timers();
    Tweens& tweens();
    Random& random();
    Assets& assets();
    Mixer& mixer();
    HttpClient& http();
    /// Work off the frame's thread.
    Background& background();
    Device& device();
    const Clock& clock() const;
    const Files& files() const;
    const Display& display() const;
    /// The build's addresses, identifiers and keys.
    const Json& settings() const;

    Stage& stage();
    /// Above the stage, for the host's stand-ins of native views. It gets each touch first.
    Stage& overlay();

    /// The millisecond clock.
    Milliseconds now() const;
    Orientation orientation() const;
    /// While off, a second finger is ignored.
    void setMultitouch(bool enabled);
    DrawMode drawMode() const;
    void setDrawMode(DrawMode mode);
    /// Asks the host to send the exit event and end.
    void requestExit();
    bool isExitRequested() const;

    /// The overlay's listeners come first; the game's hear a key unless one of them handled it.
    Listeners<bool(const KeyEvent&)> onOverlayKey;
    Listeners<bool(const KeyEvent&)> onKey;
    /// In each frame of the hybrid mode, for a physics world to draw its bodies.
    Listeners<void(DrawList& list, const Transform& contentToPixels)> onDrawBodies;

    // What the host calls.

    /// Network replies, timers, tweens, frame listeners; then what was removed is freed, and the step's end is sent.
    /// Does nothing while suspended.
    void step();
    /// Adds the stage and the overlay to `list`.
    void draw(DrawList& list, const Transform& contentToPixels) const;
    void touch(TouchPhase phase, Point position, TouchId id = 1);
    /// Cancels the touches in progress at a point off screen.
    void cancelTouches();
    bool key(const KeyEvent& event);
    void setOrientation(Orientation orientation);
    void suspend();
    void resume();
    /// Sends the exit event, once.
    void exit();

    /// Removes the stage's nodes and ends every timer and tween. A game calls it before its services go.
    void clear();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
