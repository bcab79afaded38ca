/*
 * Pairs a two-state button with a masked fill and drives both from a state machine. The delay
 * input enters the disabled state, which shows the fill and slides it; the end of the slide sends
 * the restore input, which leads back to the enabled state.
 */
#include "bvkit/BVWidget/BVTimedButton.hpp"

#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVWidget/Masks.hpp"

namespace bvkit {
namespace {

int signOf(double value) {
    return (value > 0) - (value < 0);
}

}  // namespace

// The slide starts one fill size back against the orientation: with y -1, an offset of -50 and a
// fill 100 high, it starts at -50 + 100 = 50. A sign of 0 leaves that axis at its offset.
BVTimedButton::BVTimedButton(const BVStyle& style, const TimedButtonOptions& options)
    : delayTime(options.delayTime),
      core_(style.core()),
      button_(insert(style.newStateButton({.states = {options.enabledButtonParams, options.disabledButtonParams}}))),
      fillGroup_(add<Group>()),
      fill_(fillGroup_->insert(style.newImage(options.fillImage))),
      initial_{options.fillInitialOffsetX - signOf(options.orientation.x) * fill_->contentWidth(),
               options.fillInitialOffsetY - signOf(options.orientation.y) * fill_->contentHeight()},
      final_{options.fillFinalOffsetX, options.fillFinalOffsetY} {
    fillGroup_->setPosition({options.fillOffsetX, options.fillOffsetY});
    maskWithFile(core_, *fillGroup_, options.fillMask);
    resetState();
}

BVTimedButton::Machine::Definition BVTimedButton::states() {
    const auto lock = [](BVTimedButton& self) {
        self.showState();
        self.makeDelayAnimation([&self] { self.restore(); });
    };
    // Leaving the disabled state stops the slide, so an early restore leaves no transition behind.
    return {kStateEnabled,
            {{kStateEnabled, {&BVTimedButton::showState, {}, {{kInputDelay, kStateDisabled}}}},
             {kStateDisabled, {lock, &BVTimedButton::stop, {{kInputRestore, kStateEnabled}}}}}};
}

void BVTimedButton::showState() {
    button_->setState(static_cast<int>(state()));
    fillGroup_->setVisible(state() == kStateDisabled);
}

void BVTimedButton::makeDelayAnimation(Callback onComplete) {
    // An earlier run may have left the fill at its end. delayTime is read here, so a change counts
    // from the next lock.
    fill_->setPosition(initial_);
    startTransition(core_.transitionImproved().to(
        *fill_, {.x = final_.x, .y = final_.y, .time = delayTime, .onComplete = std::move(onComplete)}));
}

}  // namespace bvkit
