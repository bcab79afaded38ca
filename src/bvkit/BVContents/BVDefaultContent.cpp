/*
 * Shows a labelled square in the middle of the screen that fades in on start and fades out when
 * touched. It is built hidden; starting makes it visible and subscribes to touches, and a touch
 * leads through finish to onFinish, which runs the fade out.
 */
#include "bvkit/BVContents/BVDefaultContent.hpp"

#include "engine/scene/Shapes.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

BVDefaultContent::BVDefaultContent(BVContentStack& contentStack) : BVContent(contentStack) {
    const Point center = core().screen.center();
    add<engine::Rect>(center, Size{100, 100}, Color{0.75, 0.25, 1, 0.75});
    add<engine::Text>(core().runtime.assets(), engine::TextOptions{.text = "ContentStack\nDefault Content",
                                                                   .position = center,
                                                                   .width = 100,
                                                                   .font = "Helvetica",
                                                                   .fontSize = 10,
                                                                   .align = engine::Align::Center});
    // Hidden as well as transparent, so nothing shows between the push and the start.
    setVisible(false);
    setAlpha(0);
}

void BVDefaultContent::onStart() {
    activate();
    setVisible(true);
    moveIn(*this, {.alpha = 1}, {.locksBackKey = false});
    touches_ = onTouch.subscribe([this](const TouchEvent& event) {
        // Just the beginning of a touch finishes the content, but true is returned for the other
        // phases too, so the whole touch is taken.
        if (event.phase == TouchPhase::Began) finish();
        return true;
    });
}

void BVDefaultContent::onFinish(Callback callback) {
    // The callback travels with the move, so it waits for the end of the fade.
    moveOut(*this, {.alpha = 0}, {.locksBackKey = false, .onEnd = std::move(callback)});
}

}  // namespace bvkit
