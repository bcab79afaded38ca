/// A button that can lock itself for a while, during which a fill slides across its disabled look.
#pragma once

#include <string_view>

#include "bvkit/BVCore/BVStateMachine.hpp"
#include "bvkit/BVCore/BVTransitionImproved.hpp"
#include "bvkit/BVStyle/ButtonOptions.hpp"
#include "bvkit/BVStyle/ImageStyle.hpp"

namespace bvkit {

class BVStyle;

struct TimedButtonOptions {
    /// Only the signs count.
    struct Orientation {
        double x = 0;
        double y = -1;
    };

    /// Its `onRelease` is where a caller usually calls `delay`.
    ButtonOptions enabledButtonParams;
    ButtonOptions disabledButtonParams;
    ImageStyle fillImage;
    std::string_view fillMask;
    /// Within the mask. The slide starts one size of the fill before the initial offset.
    double fillInitialOffsetX = 0;
    double fillInitialOffsetY = -50;
    double fillFinalOffsetX = 0;
    double fillFinalOffsetY = -50;
    /// Of the mask, from the button's centre.
    double fillOffsetX = 0;
    double fillOffsetY = 0;
    Milliseconds delayTime = 1000ms;
    Orientation orientation;
};

class BVTimedButton : public engine::Group, public ImprovedTransitionControls {
public:
    /// Also the state button's indexes.
    enum State { kStateEnabled = 1, kStateDisabled };
    enum Input { kInputDelay, kInputRestore };

    BVTimedButton(const BVStyle& style, const TimedButtonOptions& options);

    Milliseconds delayTime;

    void delay() { transitionWithInput(kInputDelay); }
    void restore() { transitionWithInput(kInputRestore); }
    void transitionWithInput(Input input) { machine_.transitionWithInput(input); }
    void resetState() { machine_.resetState(); }
    State state() const { return machine_.state(); }

    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    /// The button then stays disabled until `restore`.
    void stop() { cancelAllTransitions(); }
    void makeDelayAnimation(Callback onComplete);

    BVStateButton& button() const { return *button_; }
    Node& fill() const { return *fill_; }

private:
    using Machine = BVStateMachine<BVTimedButton, State, Input>;

    static Machine::Definition states();
    void showState();

    BVCore& core_;
    Ref<BVStateButton> button_;
    Ref<Group> fillGroup_;
    Ref<Node> fill_;
    Point initial_;
    Point final_;
    Machine machine_{*this, states()};
};

}  // namespace bvkit
