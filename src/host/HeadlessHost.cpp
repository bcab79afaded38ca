/*
 * Runs a game under its caller's control: time passes only in step(), which moves the clock before
 * the runtime so that the game sees the new time. Touches and keys go straight to the runtime and
 * take no time, and neither does drawing.
 */
#include "host/HeadlessHost.hpp"

#include <cmath>

namespace host {

using engine::Point;
using engine::TouchId;
using engine::TouchPhase;

// The base owns the clock, and the cast holds because the line above it makes a ManualClock.
HeadlessHost::HeadlessHost(const HostOptions& options, engine::Seconds now)
    : Host(options, std::make_unique<engine::ManualClock>(now), Reach::Headless),
      clock_(static_cast<engine::ManualClock&>(clock())) {}

void HeadlessHost::step() {
    clock_.step();
    runtime().step();
}

void HeadlessHost::wait(engine::Milliseconds time) {
    for (int steps = stepsIn(time); steps > 0; --steps) {
        step();
    }
}

void HeadlessHost::away(engine::Seconds time) {
    clock_.moveWallClock(time);
}

void HeadlessHost::down(Point at, TouchId id) {
    runtime().touch(TouchPhase::Began, at, id);
}

void HeadlessHost::move(Point to, TouchId id) {
    runtime().touch(TouchPhase::Moved, to, id);
}

void HeadlessHost::up(Point at, TouchId id) {
    runtime().touch(TouchPhase::Ended, at, id);
}

void HeadlessHost::tap(Point at) {
    down(at);
    up(at);
}

void HeadlessHost::back() {
    runtime().key({"back", engine::KeyEvent::Phase::Down});
    runtime().key({"back", engine::KeyEvent::Phase::Up});
}

const engine::DrawList& HeadlessHost::buildDrawList() {
    return frameFor(runtime().display().pixelSize());
}

const engine::DrawList& HeadlessHost::draw() {
    const engine::DrawList& list = buildDrawList();
    renderer().draw(list);
    return list;
}

engine::Bitmap HeadlessHost::screenshot() {
    draw();
    return renderer().capture();
}

int HeadlessHost::stepsIn(engine::Milliseconds time) {
    // 100 ms are 6 steps of 1/60 s. The tolerance comes off first, or a rounding error just above
    // 6 would make it 7.
    return static_cast<int>(std::ceil((time - engine::kTimeTolerance) / engine::kStep));
}

}  // namespace host
