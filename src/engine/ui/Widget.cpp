/*
 * Places a widget by its resting size and hands it a touch or takes one away, changing the
 * widget's own record and the stage's in the same call.
 */
#include "engine/ui/Widget.hpp"

#include "engine/scene/Stage.hpp"

namespace engine {

void Widget::loseFocus() {
    touch_.reset();
    if (Stage* root = stage()) root->releaseFocus(*this);
}

void Widget::place(Size restingSize, const WidgetPlacement& placement) {
    restingSize_ = restingSize;
    // With left 10 and a resting width of 100, the centre is at x 60.
    const Point byCorner{placement.left + restingSize.width / 2, placement.top + restingSize.height / 2};
    setPosition(placement.x && placement.y ? Point{*placement.x, *placement.y} : byCorner);
}

Point Widget::pivot() const {
    if (anchorChildren()) return Group::pivot();
    return {anchor().x * restingSize_.width, anchor().y * restingSize_.height};
}

void Widget::holdTouch(TouchId touch) {
    Stage* root = stage();
    if (!root || isRemoved()) return;
    // An earlier touch is given up first, so that the widget holds one at a time.
    root->releaseFocus(*this);
    root->setFocus(*this, touch);
    touch_ = touch;
}

bool isWithinBounds(const Node& node, const TouchEvent& event) {
    return node.contentBounds().contains(event.position);
}

}  // namespace engine
