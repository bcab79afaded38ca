/*
 * Turns the touches on a display object into swipe events. Each object has one shared tracker,
 * which follows a stroke from its beginning and fires either during a move, when the travel passes
 * a limit, or at the end, when the mean speed is high enough. Once a stroke has fired, the rest of
 * it is ignored until another touch begins.
 */
#include "bvkit/BVGameKit/BVSwipe.hpp"

#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVGameKit/TouchSource.hpp"

namespace bvkit {

/// Follows the strokes on one object; one state serves all its fingers.
class BVSwipe::Strokes : public std::enable_shared_from_this<Strokes> {
public:
    Strokes(engine::Stage& stage, engine::Node& object, const SwipeOptions& options)
        : source_(stage, object), options_(options) {
        source_.listen([this](const TouchEvent& event) {
            // A swipe listener may remove this object's entry and with it the last other owner;
            // this copy keeps the tracker alive until the event is handled.
            const auto held = shared_from_this();
            follow(event);
            return false;
        });
    }

    engine::Node* object() const { return source_.node(); }

    SwipeListeners onSwipe;

private:
    using Direction = SwipeEvent::Direction;

    void follow(const TouchEvent& event) {
        if (event.phase == TouchPhase::Began) {
            source_.focusTouch(event.id);
            startTime_ = event.time;
            swiped_ = false;
        }
        // Comes before the check below, so that a stroke that has already swiped gives up its
        // focus too.
        if (event.isOver()) source_.releaseFocus();
        if (swiped_) return;
        const Point travel = event.position - event.start;
        if (event.phase == TouchPhase::Moved) {
            // Without a seen beginning, the clock starts at the first move.
            startTime_ = startTime_.value_or(event.time);
            trigger(event, std::abs(travel.x) > options_.xLimit, std::abs(travel.y) > options_.yLimit);
        } else if (event.phase == TouchPhase::Ended && startTime_) {
            const Seconds duration = event.time - *std::exchange(startTime_, std::nullopt);
            const auto isFast = [&](double distance) {
                // At a sensitivity of 100, 30 units in 0.2 s pass (20 needed), but in 0.5 s they
                // fail (50 needed). The zero test keeps a tap of no duration from passing as 0 >=
                // 0.
                return distance != 0 && std::abs(distance) >= options_.speedSensitivity * duration.count();
            };
            trigger(event, isFast(travel.x), isFast(travel.y));
        }
    }

    void trigger(const TouchEvent& event, bool horizontal, bool vertical) {
        if (!horizontal && !vertical) return;
        // Set before the listeners run, so the stroke is already spent when they are called.
        swiped_ = true;
        source_.releaseFocus();
        const Point travel = event.position - event.start;
        if (horizontal) onSwipe.dispatch({travel.x < 0 ? Direction::Left : Direction::Right, event});
        if (vertical) onSwipe.dispatch({travel.y < 0 ? Direction::Up : Direction::Down, event});
    }

    TouchSource source_;
    SwipeOptions options_;
    std::optional<Milliseconds> startTime_;
    bool swiped_ = false;
};

BVSwipe::SwipeListeners& BVSwipe::addSwipeEventListener(engine::Node& object, const SwipeOptions& options) {
    // Drops trackers whose node is gone, so their null objects don't pile up.
    std::erase_if(objects_, [](const auto& strokes) { return !strokes->object(); });
    for (const auto& strokes : objects_) {
        if (strokes->object() == &object) return strokes->onSwipe;
    }
    // The returned reference outlives growth of the vector, because the tracker itself lives on
    // the heap; it ends when the object's entry is erased.
    return objects_.emplace_back(std::make_shared<Strokes>(core_.runtime.stage(), object, options))->onSwipe;
}

void BVSwipe::removeSwipeEventListener(const engine::Node& object) {
    std::erase_if(objects_, [&](const auto& strokes) { return strokes->object() == &object; });
}

}  // namespace bvkit
