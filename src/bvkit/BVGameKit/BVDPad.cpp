/*
 * Draws a pad of up to four direction buttons and turns touches on it into application-wide
 * events. One hidden rectangle takes the touches for the whole pad, and buttonAt decides by
 * geometry which direction is meant. A touch that begins presses a button, and later phases go
 * through slideTo, which announces a move, or a release followed by a new press. Each press also
 * starts a delay timer, which in turn starts a repeating timer. The current press lives in
 * pressedButton_, and releaseAllButtons clears it together with the pictures and both timers.
 */
#include "bvkit/BVGameKit/BVDPad.hpp"

#include <cmath>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

constexpr std::string_view kHoldDelayTimer = "holdDelayTimerID";
constexpr std::string_view kHoldRefreshTimer = "holdRefreshTimerID";
constexpr Point kDefaultOffsetFromCenter{-160, 75};

// Shared by the pad and its buttons, whose options name these fields alike.
template <typename Options>
void anchorByContents(engine::Group& group, const Options& options) {
    group.setAnchorChildren(true);
    group.setAnchor(options.referencePoint ? convertReferencePointConstantsToAnchor(*options.referencePoint)
                                           : Point{options.anchorX, options.anchorY});
}

}  // namespace

// Both pictures stay in the group for good, and a press only swaps their alpha. The closing
// setPressed hides the pressed picture, which would otherwise show from the start.
BVDPad::Button::Button(const BVStyle& style, const DPadButtonOptions& options, std::string_view direction)
    : id_(options.id.value_or(std::string(direction))),
      defaultImage_(insert(style.newImage({options.imageSheet, options.defaultImageName}))),
      overImage_(insert(style.newImage({options.imageSheet, options.overImageName}))) {
    anchorByContents(*this, options);
    setPosition({options.xButtonOffset, options.yButtonOffset});
    setPressed(false);
}

void BVDPad::Button::setPressed(bool pressed) {
    defaultImage_->setAlpha(pressed ? 0 : 1);
    overImage_->setAlpha(pressed ? 1 : 0);
}

BVDPad::BVDPad(const BVStyle& style, const DPadOptions& options)
    : TimerControls(style.core().runtime.timers()),
      core_(style.core()),
      holdDelayTime_(options.holdDelayTime),
      holdRefreshTime_(options.holdRefreshTime) {
    const auto& given = options.buttons;
    if (given.center) insert(style.newImage(*given.center));
    for (const auto& [direction, record] : {std::pair{kDPadLeft, given.left}, std::pair{kDPadUp, given.up},
                                            std::pair{kDPadRight, given.right}, std::pair{kDPadDown, given.down}}) {
        // The key is the direction and not the button's id, which the options may override. The
        // map holds only a view, so the keys have to be the lasting kDPad constants.
        if (record) buttons_[direction] = add<Button>(style, *record, direction);
    }
    anchorByContents(*this, options);
    const Point standard = core_.screen.center() + kDefaultOffsetFromCenter;
    setPosition({options.x.value_or(standard.x), options.y.value_or(standard.y)});

    // Measured after the pictures are in, since their extent sets the size. With a padding of 10,
    // a pad 100 wide gets an area 120 wide.
    const auto touchArea =
        add<engine::Rect>(Point{}, Size{width() + 2 * options.padding, height() + 2 * options.padding});
    touchArea->setVisible(false);
    // Lets the area take touches although it is invisible.
    touchArea->setHitTestable(true);
    onTouch.add([this](const TouchEvent& event) { return onButtonTouch(event); });
    // The timers' callbacks hold a bare pointer to the pad, so they must be stopped before it
    // goes.
    onFinalize.add([this] { releaseAllButtons(); });
}

BVDPad::Button* BVDPad::button(std::string_view direction) const {
    const auto found = buttons_.find(direction);
    return found == buttons_.end() ? nullptr : found->second.get();
}

BVDPad::Button* BVDPad::buttonAt(Point point) const {
    const Point local = contentToLocal(point);
    if (!Bounds::around({}, size()).contains(local)) return nullptr;
    // Stretched to a square, the triangles part along the diagonals; a point on one belongs to the earlier direction.
    const Point square{local.x * height(), local.y * width()};
    // On a pad 200 wide and 100 high, the point (60, -40) becomes (6000, -8000) and means up,
    // although its x offset is the larger. The exact centre also means up. A direction without a
    // button gives null.
    if (-square.y >= std::abs(square.x)) return button(kDPadUp);
    if (square.x >= std::abs(square.y)) return button(kDPadRight);
    return button(square.y >= std::abs(square.x) ? kDPadDown : kDPadLeft);
}

void BVDPad::pressButton(Button* button) {
    // Releasing first is what keeps at most one button pressed. With a null button, that release
    // is all that happens.
    releaseAllButtons();
    if (!button) return;
    button->setPressed(true);
    pressedButton_ = button->id();
    resetHoldDelay();
}

void BVDPad::releaseAllButtons() {
    pressedButton_.reset();
    for (const auto& [direction, button] : buttons_)
        button->setPressed(false);
    stopHoldDelay();
    stopHoldRefresh();
}

void BVDPad::startHoldDelay() {
    // Without a delay no timer starts, and so no repeat ever follows. With 500 ms and a refresh of
    // 75 ms, the repeating starts after 500 ms and then runs every 75 ms until the release.
    if (holdDelayTime_) startTimer(kHoldDelayTimer, *holdDelayTime_, [this] { startHoldRefresh(); });
}

void BVDPad::stopHoldDelay() {
    stopTimer(kHoldDelayTimer);
}

void BVDPad::resetHoldDelay() {
    stopHoldDelay();
    startHoldDelay();
}

void BVDPad::startHoldRefresh() {
    if (!holdRefreshTime_) return;
    const auto repeat = [this] { refresh(); };
    startTimer(kHoldRefreshTimer, *holdRefreshTime_, repeat, kEndless);
}

void BVDPad::stopHoldRefresh() {
    stopTimer(kHoldRefreshTimer);
}

void BVDPad::refresh() {
    // A repeat carries the phase of a real press, so listeners see a held button as pressed again
    // and again.
    core_.runtime.loop().dispatch(
        DPadEvent{DPadEvent::Phase::Pressed, pressedButton_, button(pressedButton_.value_or(""))});
}

bool BVDPad::onButtonTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        // With the focus set, the later phases of this touch reach the pad even when the finger
        // has left it, so the button can still be released.
        core_.runtime.stage().setFocus(*this, event.id);
        pressButton(buttonAt(event.position));
        announce(DPadEvent::Phase::Pressed, pressedButton_);
    } else {
        // The end of a touch counts as sliding onto no button.
        slideTo(event.isOver() ? nullptr : buttonAt(event.position));
    }
    return true;
}

void BVDPad::slideTo(Button* button) {
    // Staying on the same button leaves the hold timers running.
    if (button && button->id() == pressedButton_) return announce(DPadEvent::Phase::Moved, pressedButton_);
    // Copied because releaseAllButtons clears the member before the release is announced.
    const auto released = pressedButton_;
    releaseAllButtons();
    if (released) announce(DPadEvent::Phase::Released, released);
    // A listener to the release may have removed the pad; pressing on would start timers on a
    // removed object.
    if (!button || isRemoved()) return;
    pressButton(button);
    announce(DPadEvent::Phase::Pressed, pressedButton_);
}

void BVDPad::announce(DPadEvent::Phase phase, const std::optional<std::string>& id) {
    core_.runtime.loop().dispatch(DPadEvent{phase, id, this});
}

}  // namespace bvkit
