/*
 * Routes touches and taps to the listeners of nodes. A touch goes to the live holder of its focus
 * alone; without one it is offered to the nodes hit at its position, in hit test order, and at
 * last to the stage itself. Taps take the second way and ignore focus. A holder that was destroyed
 * or removed reads as none, so focus need not be cleared before a node goes.
 */
#include "engine/scene/Stage.hpp"

#include <algorithm>

#include "engine/core/Loop.hpp"
#include "engine/scene/TouchOverEvent.hpp"

namespace engine {
namespace {

/// Gives whether a listener handled the event. One that throws has not.
template <typename Event>
bool offer(Loop& loop, Node& node, const Listeners<bool(const Event&)>& listeners, Event event) {
    // Keeps the node alive while its listeners run, since one of them may drop the last other
    // reference.
    const Ref<Node> held = node.weak_from_this().lock();
    event.target = &node;
    bool handled = false;
    // The call stands left of `||`, so a listener is still called when an earlier one has handled
    // the event.
    listeners.each([&](const auto& listener) { loop.protect([&] { handled = listener(event) || handled; }); });
    return handled;
}

template <typename Takes>
bool anyTakes(const std::vector<Ref<Node>>& nodes, const Takes& takes) {
    return std::ranges::any_of(nodes, [&](const Ref<Node>& node) { return takes(*node); });
}

}  // namespace

void Stage::setFocus(Node& node, TouchId touch) {
    byTouch_[touch] = {&node, node.nodeLifetime().watch()};
}

void Stage::clearFocus(TouchId touch) {
    byTouch_.erase(touch);
}

void Stage::setFocus(Node& node) {
    allTouches_ = {&node, node.nodeLifetime().watch()};
}

void Stage::clearFocus() {
    allTouches_ = {};
}

void Stage::releaseFocus(const Node& node) {
    if (allTouches_.node == &node) clearFocus();
    std::erase_if(byTouch_, [&](const auto& entry) { return entry.second.node == &node; });
}

Node* Stage::focus(TouchId touch) const {
    const auto own = byTouch_.find(touch);
    Node* holder = own == byTouch_.end() ? nullptr : own->second.get();
    // A touch whose own holder is gone falls back to the holder of all touches.
    return holder ? holder : allTouches_.get();
}

bool Stage::hasAnyFocus() const {
    return allTouches_.get() || std::ranges::any_of(byTouch_, [](const auto& entry) { return entry.second.get(); });
}

bool Stage::deliver(const TouchEvent& event) {
    const auto takes = [&](Node& node) { return offer(loop_, node, node.onTouch, event); };
    Node* holder = focus(event.id);
    // A focus holder that does not handle the touch ends the search: neither the hit nodes nor the
    // stage are asked.
    const bool handled = holder ? takes(*holder) : anyTakes(nodesAt(event.position), takes) || takes(*this);
    if (event.isOver()) {
        // Comes after the delivery, so that the holder still hears the end of its touch.
        clearFocus(event.id);
        loop_.dispatch(TouchOverEvent{event.id});
    }
    return handled;
}

bool Stage::deliver(const TapEvent& event) {
    const auto takes = [&](Node& node) { return offer(loop_, node, node.onTap, event); };
    return anyTakes(nodesAt(event.position), takes) || takes(*this);
}

std::vector<Ref<Node>> Stage::nodesAt(Point point) {
    std::vector<Ref<Node>> hits;
    // The hits are strong references, so a listener may change the tree while the list is being
    // walked.
    hitTest(transform().inverse().apply(point), hits);
    return hits;
}

}  // namespace engine
