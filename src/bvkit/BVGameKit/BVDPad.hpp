/// An on-screen pad of four directions. Its box is cut into four triangles, and the one under the finger is pressed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVCore/ReferencePoint.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"
#include "engine/scene/Group.hpp"

namespace bvkit {

class BVStyle;

inline constexpr std::string_view kDPadLeft = "kDPadLeft";
inline constexpr std::string_view kDPadUp = "kDPadUp";
inline constexpr std::string_view kDPadRight = "kDPadRight";
inline constexpr std::string_view kDPadDown = "kDPadDown";

/// "dPad", application-wide.
struct DPadEvent {
    enum class Phase { Pressed, Moved, Released };

    Phase phase;
    /// The button's id; absent for a touch that begins on none.
    std::optional<std::string> button;
    /// The pad; in a hold repeat, the button of the direction that the id names, or null.
    engine::Node* target;
};

struct DPadButtonOptions {
    std::string_view imageSheet;
    std::string_view defaultImageName;
    std::string_view overImageName;
    /// From the pad's origin, where the four triangles meet.
    double xButtonOffset = 0;
    double yButtonOffset = 0;
    double anchorX = 0.5;
    double anchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> referencePoint;
    /// The direction's constant when absent.
    std::optional<std::string> id;
};

struct DPadOptions {
    /// A direction that is absent has no button. The centre is only a picture.
    struct Buttons {
        std::optional<DPadButtonOptions> left, up, right, down;
        std::optional<ImageStyle> center;
    };

    /// Left of and below the screen's centre when absent.
    std::optional<double> x, y;
    double anchorX = 0.5;
    double anchorY = 0.5;
    /// Wins over the anchors.
    std::optional<ReferencePoint> referencePoint;
    /// Added to every side of the touch area.
    double padding = 0;
    /// A held button repeats its press only when both are given.
    std::optional<Milliseconds> holdDelayTime;
    std::optional<Milliseconds> holdRefreshTime = 75ms;
    Buttons buttons;
};

class BVDPad final : public engine::Group, public TimerControls {
public:
    class Button final : public engine::Group {
    public:
        Button(const BVStyle& style, const DPadButtonOptions& options, std::string_view direction);

        const std::string& id() const { return id_; }
        bool pressed() const { return overImage_->alpha() > 0; }
        void setPressed(bool pressed);

    private:
        std::string id_;
        Ref<engine::Image> defaultImage_;
        Ref<engine::Image> overImage_;
    };

    BVDPad(const BVStyle& style, const DPadOptions& options);

    // Null where there is none. The point is in content coordinates.
    Button* button(std::string_view direction) const;
    Button* buttonAt(Point point) const;
    /// Its id. One button at most is pressed, however many fingers there are.
    const std::optional<std::string>& pressedButton() const { return pressedButton_; }

    // Neither is announced.
    void pressButton(Button* button);
    void releaseAllButtons();

    void startHoldDelay();
    void stopHoldDelay();
    void resetHoldDelay();
    void startHoldRefresh();
    void stopHoldRefresh();
    /// Announces one hold repeat.
    void refresh();
    bool onButtonTouch(const TouchEvent& event);

private:
    void slideTo(Button* button);
    void announce(DPadEvent::Phase phase, const std::optional<std::string>& id);

    BVCore& core_;
    std::optional<Milliseconds> holdDelayTime_;
    std::optional<Milliseconds> holdRefreshTime_;
    std::map<std::string_view, Ref<Button>> buttons_;
    std::optional<std::string> pressedButton_;
};

}  // namespace bvkit
