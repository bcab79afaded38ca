/*
 * Follows each finger from press to lift and passes its touches to the stage that it was assigned
 * when it came down. A finger that ends without straying also makes a tap.
 */
#include "engine/scene/Fingers.hpp"

#include "engine/core/Loop.hpp"
#include "engine/scene/Stage.hpp"

namespace engine {
namespace {

constexpr double kTapRadius = 10;
constexpr Milliseconds kRepeatedTapTime = 400ms;
constexpr Point kOffScreen{-10000, -10000};

}  // namespace

void Fingers::report(TouchPhase phase, Point position, TouchId id) {
    if (phase == TouchPhase::Began) return press(position, id);
    // Unknown fingers are ignored, such as one that was refused while another was down.
    const auto found = down_.find(id);
    if (found == down_.end()) return;
    if ((position - found->second.start).length() > kTapRadius) found->second.strayed = true;

    // Copied, and erased before delivery, so that a handler that reports or cancels touches finds
    // this finger already gone.
    const Finger finger = found->second;
    const TouchEvent event{phase, id, position, finger.start, loop_.now()};
    if (event.isOver()) down_.erase(found);
    finger.stage->deliver(event);
    if (phase == TouchPhase::Ended && !finger.strayed) tap(*finger.stage, position);
}

// This ends only because a cancelled touch counts as over, which makes `report` erase it.
void Fingers::cancelAll() {
    while (!down_.empty())
        report(TouchPhase::Cancelled, kOffScreen, down_.begin()->first);
}

void Fingers::press(Point position, TouchId id) {
    // A finger that comes down twice was lifted unseen.
    report(TouchPhase::Cancelled, kOffScreen, id);
    if (!multitouch_ && !down_.empty()) return;
    const TouchEvent event{TouchPhase::Began, id, position, position, loop_.now()};
    // The overlay is asked first; the stage gets the press only if the overlay declines it.
    Stage& stage = overlay_.deliver(event) ? overlay_ : stage_;
    down_[id] = {position, &stage};
    if (&stage == &stage_) stage_.deliver(event);
}

void Fingers::tap(Stage& stage, Point position) {
    const bool repeated =
        loop_.now() - lastTapTime_ <= kRepeatedTapTime && (position - lastTap_.position).length() <= kTapRadius;
    lastTap_ = {position, repeated ? lastTap_.numTaps + 1 : 1};
    lastTapTime_ = loop_.now();
    stage.deliver(lastTap_);
}

}  // namespace engine
