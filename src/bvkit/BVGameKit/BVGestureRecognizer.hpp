/// Recognises a tap, or a swipe in one of eight directions, that all the fingers on an area make together.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "bvkit/BVGameKit/TouchSource.hpp"

namespace bvkit {

class BVCore;

enum Gesture {
    kGestureTap,
    kGestureSwipeLeft,
    kGestureSwipeUpperLeft,
    kGestureSwipeUpperRight,
    kGestureSwipeBottomLeft,
    kGestureSwipeBottomRight,
    kGestureSwipeRight,
    kGestureSwipeDown,
    kGestureSwipeUp
};

/// The latest event of a finger, and what it amounts to.
struct GestureTouch {
    TouchEvent event;
    std::optional<Gesture> gesture;
};

using GestureTouches = std::map<engine::TouchId, GestureTouch>;

struct GestureRecognizerOptions {
    /// A touch that begins within this node's width and height of its origin starts a recognition.
    engine::Node& group;
    /// The node that is listened to.
    engine::Node& parentGroup;
    std::function<void(Gesture gesture, int touchCount, const GestureTouches& touches)> callback;
    double minHorizontalDeltaForSwipe = 30;
    double verticalLimitForHorizontalSwipe = 20;
    double minVerticaDeltaForSwipe = 30;
    double horizontalLimitForVerticalSwipe = 20;
    double deltaLimitForTap = 10;
};

class BVGestureRecognizer {
public:
    BVGestureRecognizer(BVCore& core, GestureRecognizerOptions options);

    /// Turns multitouch on.
    void start();
    void stop(bool keepMultiTouchEnabled = false);

    bool isRecognizing() const { return recognizing_; }
    bool touchEventListener(const TouchEvent& event);
    /// Completes the recognition when every tracked finger makes the same gesture.
    void analiseGestures();
    /// Gives up when every tracked finger has been lifted.
    void resetRecognitionIfNeeded();

private:
    bool isInArea(Point point) const;
    std::optional<Gesture> gestureOf(const TouchEvent& event) const;
    void noteLift(engine::TouchId id);

    BVCore& core_;
    GestureRecognizerOptions options_;
    engine::WeakNode area_;
    TouchSource parent_;
    bool recognizing_ = false;
    GestureTouches touches_;
    Subscription lifts_;
};

}  // namespace bvkit
