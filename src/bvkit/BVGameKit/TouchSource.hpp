/// A node whose touches a control listens to, and its touch focus. The node is not kept, and may go first.
#pragma once

#include <functional>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Stage.hpp"
#include "engine/scene/WeakNode.hpp"

namespace bvkit {

class TouchSource {
public:
    TouchSource(engine::Stage& stage, engine::Node& node) : stage_(stage), node_(node) {}
    TouchSource(const TouchSource&) = delete;
    TouchSource& operator=(const TouchSource&) = delete;
    ~TouchSource() { stopListening(); }

    /// Null once it is removed or destroyed.
    engine::Node* node() const { return node_.get(); }

    void listen(std::function<bool(const TouchEvent&)> listener) {
        if (node()) listening_ = node()->onTouch.subscribe(std::move(listener));
    }
    bool isListening() const { return static_cast<bool>(listening_); }
    /// Releases the focus too, since nothing would be left to do so.
    void stopListening() {
        if (isListening()) releaseFocus();
        listening_.reset();
    }

    void focusAllTouches() {
        if (node()) stage_.setFocus(*node());
    }
    void focusTouch(engine::TouchId id) {
        if (node()) stage_.setFocus(*node(), id);
    }
    /// Both kinds.
    void releaseFocus() {
        if (node()) stage_.releaseFocus(*node());
    }

private:
    engine::Stage& stage_;
    engine::WeakNode node_;
    Subscription listening_;
};

}  // namespace bvkit
