/*
 * Builds the engine's services in one block, `Parts`, and drives them from the host's calls. A
 * step moves the clock on, then lets sound, network, timers, tweens and frame listeners act in
 * that order, frees what they removed and announces its end. Suspension gates steps, touches and
 * keys alike, through the loop's flag. Errors from the mixer and the network client end up in the
 * loop's report, beside those of the listeners that it protects.
 */
#include "engine/Runtime.hpp"

#include "engine/RuntimeOptions.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Random.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/scene/Fingers.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/Tweens.hpp"

namespace engine {

/// Each member may use those above it until it is destroyed.
struct Runtime::Parts {
    Parts(const Clock& time, RuntimeOptions chosen) : clock(time), options(std::move(chosen)) {}

    // A reference, so the caller's clock must outlive the runtime.
    const Clock& clock;
    RuntimeOptions options;
    Log log;
    Loop loop{clock, log};
    Random random{options.seed};
    Assets assets{options.files, options.display};
    Mixer mixer{options.audio};
    Background background;
    HttpClient http{background};
    Timers timers{loop};
    Tweens tweens{loop};
    Ref<Stage> stage = std::make_shared<Stage>(loop);
    Ref<Stage> overlay = std::make_shared<Stage>(loop);
    Fingers fingers{loop, *stage, *overlay};
    Device device{options.device};

    // Starts at the time of construction, so the first step's elapsed time covers the set-up since
    // then.
    Milliseconds lastStep = loop.now();
    Orientation orientation = Orientation::Portrait;
    DrawMode drawMode = DrawMode::Normal;
    bool started = false;
    bool exitRequested = false;
    bool exited = false;
};

Runtime::Runtime(const Clock& clock, RuntimeOptions options)
    : parts_(std::make_unique<Parts>(clock, std::move(options))) {
    // The handlers keep `this`. That holds because a Runtime can be neither copied nor moved: it
    // declares a destructor and owns its parts through a `unique_ptr`.
    const auto report = [this](const std::exception& error) {
        loop().report({.errorMessage = error.what(), .stackTrace = error.what()});
    };
    mixer().setErrorHandler(report);
    http().setErrorHandler(report);
}

Runtime::~Runtime() {
    // `clear()` leaves the overlay alone, so it is emptied here, while the loop, timers and tweens
    // that its nodes may use still exist.
    overlay().removeChildren();
    clear();
}

// clang-format off
Log& Runtime::log() { return parts_->log; }
Loop& Runtime::loop() { return parts_->loop; }
Timers& Runtime::timers() { return parts_->timers; }
Tweens& Runtime::tweens() { return parts_->tweens; }
Random& Runtime::random() { return parts_->random; }
Assets& Runtime::assets() { return parts_->assets; }
Mixer& Runtime::mixer() { return parts_->mixer; }
HttpClient& Runtime::http() { return parts_->http; }
Background& Runtime::background() { return parts_->background; }
Device& Runtime::device() { return parts_->device; }
const Clock& Runtime::clock() const { return parts_->clock; }
const Files& Runtime::files() const { return parts_->options.files; }
const Display& Runtime::display() const { return parts_->options.display; }
const Json& Runtime::settings() const { return parts_->options.settings; }
Stage& Runtime::stage() { return *parts_->stage; }
Stage& Runtime::overlay() { return *parts_->overlay; }
Milliseconds Runtime::now() const { return parts_->loop.now(); }
Orientation Runtime::orientation() const { return parts_->orientation; }
void Runtime::setMultitouch(bool enabled) { parts_->fingers.setMultitouch(enabled); }
DrawMode Runtime::drawMode() const { return parts_->drawMode; }
void Runtime::setDrawMode(DrawMode mode) { parts_->drawMode = mode; }
void Runtime::requestExit() { parts_->exitRequested = true; }
bool Runtime::isExitRequested() const { return parts_->exitRequested; }
// clang-format on

void Runtime::step() {
    if (loop().isSuspended()) return;
    const Milliseconds time = now();
    // `exchange` stores the new time and yields the old one: steps at 1000 and 1016 ms give an
    // elapsed time of 16 ms.
    const FrameEvent frame{time, time - std::exchange(parts_->lastStep, time)};
    timers().beginStep();
    tweens().beginStep();
    // Completion callbacks of sounds run in here, ahead of network replies and timers.
    mixer().update(frame.elapsed);
    // The flag is set before the events go out, so a listener cannot cause a second start.
    if (!std::exchange(parts_->started, true)) {
        loop().dispatch(SystemEvent{SystemEvent::Type::Start});
        loop().dispatch(SystemEvent{SystemEvent::Type::Open});
    }
    http().poll();
    timers().fireDue();
    tweens().advance();
    loop().dispatch(frame);
    loop().releaseNow();
    loop().dispatch(StepEndEvent{});
}

void Runtime::draw(DrawList& list, const Transform& contentToPixels) const {
    // Wireframe covers the stage alone; it is off again before the physics bodies and the overlay
    // are added.
    list.setWireframe(drawMode() == DrawMode::Wireframe);
    parts_->stage->render(list, contentToPixels, 1);
    list.setWireframe(false);
    if (drawMode() == DrawMode::Hybrid) onDrawBodies.dispatch(list, contentToPixels);
    parts_->overlay->render(list, contentToPixels, 1);
}

void Runtime::touch(TouchPhase phase, Point position, TouchId id) {
    // `suspend()` has already cancelled the touches in progress, so what arrives until `resume()`
    // is dropped.
    if (!loop().isSuspended()) parts_->fingers.report(phase, position, id);
}

void Runtime::cancelTouches() {
    parts_->fingers.cancelAll();
}

bool Runtime::key(const KeyEvent& event) {
    if (loop().isSuspended()) return false;
    bool handled = false;
    // The listener stands left of `||`, so a key that one listener has handled still reaches the
    // others of its group. If a listener throws, `handled` keeps its earlier value.
    const auto offer = [&](const auto& listener) { loop().protect([&] { handled = listener(event) || handled; }); };
    onOverlayKey.each(offer);
    if (!handled) onKey.each(offer);
    return handled;
}

void Runtime::setOrientation(Orientation orientation) {
    if (std::exchange(parts_->orientation, orientation) != orientation) loop().dispatch(OrientationEvent{orientation});
}

void Runtime::suspend() {
    if (loop().isSuspended()) return;
    // Touches are cancelled before the flag is set, while the loop still counts as running. The
    // step's end is sent by hand, because `step()` sends none while suspended.
    cancelTouches();
    loop().setSuspended(true);
    loop().dispatch(SystemEvent{SystemEvent::Type::Suspend});
    loop().dispatch(StepEndEvent{.leaving = true});
    mixer().suspend();
}

void Runtime::resume() {
    if (!loop().isSuspended()) return;
    // The flag is cleared and the mixer is running again before the listeners hear of it. They get
    // `Open` as on the first step, but no second `Start`.
    loop().setSuspended(false);
    mixer().resume();
    loop().dispatch(SystemEvent{SystemEvent::Type::Resume});
    loop().dispatch(SystemEvent{SystemEvent::Type::Open});
}

void Runtime::exit() {
    // Marked before the events are sent, so a listener that calls `exit()` again does nothing.
    if (std::exchange(parts_->exited, true)) return;
    loop().dispatch(SystemEvent{SystemEvent::Type::Exit});
    loop().dispatch(StepEndEvent{.leaving = true});
}

void Runtime::clear() {
    stage().removeChildren();
    stage().onTouch.clear();
    stage().onTap.clear();
    tweens().discardAll();
    timers().cancelAll();
    // Comes last, to free what the removals above have let go. Sounds, key listeners and the
    // overlay are left as they are.
    loop().releaseNow();
}

}  // namespace engine
