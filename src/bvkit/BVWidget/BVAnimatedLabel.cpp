/*
 * Builds a group of one or two texts and runs a single named transition on the group as a whole,
 * so text and shadow move together. `play` stores the callback, and both the natural end and
 * `stop` hand it on through `onCompleteAnimation`, which empties it first; it therefore runs once
 * at most for each play.
 */
#include "bvkit/BVWidget/BVAnimatedLabel.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"

namespace bvkit {
namespace {

constexpr double kRise = 20;
constexpr double kFinalScale = 1.2;

}  // namespace

BVAnimatedLabel::BVAnimatedLabel(const BVStyle& style, const AnimatedLabelOptions& options) : core_(style.core()) {
    // Inserted first, so that the shadow lies behind the main text.
    if (options.shadowStyle) {
        insert(style.newText({options.shadowStyle, options.label, options.shadowOffset.x, options.shadowOffset.y}));
    }
    insert(style.newText({options.defaultStyle, options.label}));
    setPosition({options.x.value_or(core_.screen.centerX), options.y.value_or(core_.screen.centerY)});
    // The callback often holds the label, in order to remove it.
    onFinalize.add([this] {
        cancelAllTransitions();
        callback_ = nullptr;
    });
}

void BVAnimatedLabel::play(Callback callback) {
    callback_ = std::move(callback);
    // The rise counts from the present position, while scale and alpha have fixed ends: a label at
    // y 200 goes to 180, and a second play from there goes to 160.
    startTransition("play", core_.transitionImproved().to(*this, {.y = y() - kRise,
                                                                  .xScale = kFinalScale,
                                                                  .yScale = kFinalScale,
                                                                  .alpha = 0,
                                                                  .time = 500ms,
                                                                  .transition = easing::inQuad,
                                                                  .onComplete = [this] { onCompleteAnimation(); }}));
}

void BVAnimatedLabel::stop() {
    // Cancelled before the callback runs, so a callback that starts a new play does not have it
    // cancelled here.
    cancelAllTransitions();
    onCompleteAnimation();
}

}  // namespace bvkit
