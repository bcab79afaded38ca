/*
 * Follows fingers through a listener on the parent node and classifies each by its travel from
 * where it began. A touch that begins in the area starts a recognition, and later events update
 * that finger's gesture until all the tracked ones agree and the callback runs. Lifts also arrive
 * through the loop, which covers those that the listener does not get.
 */
#include "bvkit/BVGameKit/BVGestureRecognizer.hpp"

#include <algorithm>
#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/scene/TouchOverEvent.hpp"

namespace bvkit {

BVGestureRecognizer::BVGestureRecognizer(BVCore& core, GestureRecognizerOptions options)
    : core_(core),
      options_(std::move(options)),
      area_(options_.group),
      parent_(core.runtime.stage(), options_.parentGroup) {}

void BVGestureRecognizer::start() {
    core_.runtime.setMultitouch(true);
    parent_.listen([this](const TouchEvent& event) { return touchEventListener(event); });
    lifts_ = core_.runtime.loop().subscribe<engine::TouchOverEvent>([this](const auto& over) { noteLift(over.id); });
    touches_.clear();
}

void BVGestureRecognizer::stop(bool keepMultiTouchEnabled) {
    parent_.stopListening();
    lifts_.reset();
    if (!keepMultiTouchEnabled) core_.runtime.setMultitouch(false);
}

bool BVGestureRecognizer::touchEventListener(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        parent_.focusAllTouches();
        if (isInArea(event.position)) {
            recognizing_ = true;
            // A new finger has no gesture yet, so it holds back completion until it makes the same
            // one as the others.
            touches_[event.id] = {event};
        }
        return true;
    }
    if (event.isOver()) parent_.releaseFocus();
    if (recognizing_) {
        touches_[event.id] = {event, gestureOf(event)};
        analiseGestures();
    }
    return true;
}

bool BVGestureRecognizer::isInArea(Point point) const {
    const engine::Node* area = area_.get();
    if (!area) return false;
    const Point local = area->contentToLocal(point);
    // The origin is the middle of the accepted range: with a width of 100, a local x between -100
    // and 100 counts.
    return std::abs(local.x) < area->width() && std::abs(local.y) < area->height();
}

std::optional<Gesture> BVGestureRecognizer::gestureOf(const TouchEvent& event) const {
    const Point travel = event.position - event.start;
    const double across = std::abs(travel.x);
    const double down = std::abs(travel.y);
    if (event.isOver()) {
        // A lift is a tap or nothing, so a swipe must be recognised on an earlier move.
        return std::max(across, down) <= options_.deltaLimitForTap ? std::optional(kGestureTap) : std::nullopt;
    }
    // The test against zero keeps a still finger from counting as a swipe when the minimum is set
    // to 0.
    const bool horizontal = across > 0 && across >= options_.minHorizontalDeltaForSwipe;
    const bool vertical = down > 0 && down >= options_.minVerticaDeltaForSwipe;
    // With the default limits, a travel of 40 across and 10 down is a swipe to the right, 40 and
    // 35 is a diagonal, and 40 and 25 is nothing yet.
    const bool level = horizontal && down <= options_.verticalLimitForHorizontalSwipe;
    if (level && travel.x > 0) return kGestureSwipeRight;
    if (horizontal && vertical) {
        if (travel.x > 0) return travel.y > 0 ? kGestureSwipeBottomRight : kGestureSwipeUpperRight;
        return travel.y > 0 ? kGestureSwipeBottomLeft : kGestureSwipeUpperLeft;
    }
    if (level) return kGestureSwipeLeft;
    if (!vertical || across > options_.horizontalLimitForVerticalSwipe) return std::nullopt;
    return travel.y > 0 ? kGestureSwipeDown : kGestureSwipeUp;
}

void BVGestureRecognizer::analiseGestures() {
    const auto gesture = touches_.empty() ? std::nullopt : touches_.begin()->second.gesture;
    // When two fingers tap, the first lift finds the other without a gesture and waits; the second
    // lift completes a tap with a count of 2.
    if (!gesture ||
        !std::ranges::all_of(touches_, [&](const auto& touch) { return touch.second.gesture == gesture; })) {
        return resetRecognitionIfNeeded();
    }
    recognizing_ = false;
    // The state is emptied before the callback, which gets its own map and may call back into the
    // recognizer.
    const GestureTouches touches = std::exchange(touches_, {});
    engine::call(options_.callback, *gesture, static_cast<int>(touches.size()), touches);
}

void BVGestureRecognizer::resetRecognitionIfNeeded() {
    if (!std::ranges::all_of(touches_, [](const auto& touch) { return touch.second.event.isOver(); })) return;
    recognizing_ = false;
    touches_.clear();
}

/// The first lift releases the focus, so a later one may land elsewhere; that finger must not stay tracked for ever.
void BVGestureRecognizer::noteLift(engine::TouchId id) {
    const auto found = touches_.find(id);
    if (found == touches_.end() || found->second.event.isOver()) return;
    found->second.event.phase = TouchPhase::Cancelled;
    // Without a gesture this finger blocks completion, so the recognition ends once the others are
    // lifted too.
    found->second.gesture.reset();
    resetRecognitionIfNeeded();
}

}  // namespace bvkit
