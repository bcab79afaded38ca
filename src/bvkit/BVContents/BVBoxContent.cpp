/*
 * Builds a hidden frame of backdrop and box, then fades it in and grows the box; on the way out it
 * shrinks the box before fading the whole. A derived constructor must call addFrame before either
 * animation runs, as both work on the box that it creates.
 */
#include "bvkit/BVContents/BVBoxContent.hpp"

#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

constexpr double kVanishingScale = 0.001;
constexpr std::string_view kAlphaTransition = "alphaTransition";

}  // namespace

engine::Group& BVBoxContent::addFrame(const BackgroundStyle& backdrop) {
    setVisible(false);
    setAlpha(0);
    lockGlobalTouch(*this, core().screen, kScreenMargin);
    if (const auto background = ui().style.newBackground({.style = backdrop})) {
        insert(background)->setPosition(core().screen.center());
    }
    box_ = add<Group>();
    box_->setPosition(core().screen.center());
    box_->setScale(kVanishingScale);
    return *box_;
}

void BVBoxContent::springUp(Entrance entrance) {
    setVisible(true);
    transitionTo(*this, {.alpha = 1, .time = 200ms}, kAlphaTransition);
    // The fade fills the first 200 ms, so the box grows from 200 to 500 ms.
    moveIn(*box_,
           {.xScale = 1,
            .yScale = 1,
            .time = 300ms,
            .delay = 200ms,
            .easing = easing::outBack,
            .onStart = std::move(entrance.onGrow)},
           {.locksBackKey = entrance.locksBackKey});
}

void BVBoxContent::onFinish(Callback callback) {
    // A fade-in still running would work against the fade-out below.
    cancelTransition(kAlphaTransition);
    transitionTo(*box_, {.xScale = kVanishingScale, .yScale = kVanishingScale, .time = 150ms});
    // Starts when the box has shrunk, so the exit takes 150 + 200 = 350 ms.
    moveOut(*this, {.alpha = 0, .time = 200ms, .delay = 150ms}, {.locksBackKey = false, .onEnd = std::move(callback)});
}

}  // namespace bvkit
