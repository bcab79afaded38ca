/// Follows the newest finger on a display group.
#pragma once

#include <vector>

#include "bvkit/BVGameKit/GameControl.hpp"
#include "bvkit/BVGameKit/TouchSource.hpp"

namespace bvkit {

class BVCore;

/// "touchControl", application-wide: the first finger down, each move of the newest, and the last one up.
struct TouchControlEvent {
    TouchPhase phase;
    std::optional<Point> position;
    /// Absent in the end that `deactivate` sends.
    std::optional<TouchEvent> touch;
};

class BVTouchControl final : public GameControl {
public:
    BVTouchControl(BVCore& core, engine::Node& group);

    void initialize() override { position_.reset(); }
    void calibrate() override {}
    void activate() override;
    /// Announces an end, also when no finger is down.
    void deactivate() override;
    std::optional<Point> position() const override { return position_; }

    bool onTouch(const TouchEvent& event);
    void setFocus() { group_.focusAllTouches(); }
    void removeFocus() { group_.releaseFocus(); }

private:
    void press(const TouchEvent& event);
    void lift(const TouchEvent& event);
    bool isNewest(const TouchEvent& event) const { return !touches_.empty() && touches_.back().id == event.id; }
    void announce(const TouchEvent& event);

    BVCore& core_;
    TouchSource group_;
    /// How each finger that is down began, oldest first.
    std::vector<TouchEvent> touches_;
    std::optional<Point> position_;
};

}  // namespace bvkit
