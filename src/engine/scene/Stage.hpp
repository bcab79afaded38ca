/// The root of a display tree. It routes touches and keeps their focus; its own listeners hear what no node handled.
#pragma once

#include <map>
#include <optional>

#include "engine/scene/Group.hpp"

namespace engine {

class Loop;

class Stage final : public Group {
public:
    explicit Stage(Loop& loop) : loop_(loop) {}

    /// Sends the rest of that touch to `node` alone, until it ends or the node is removed.
    void setFocus(Node& node, TouchId touch);
    void clearFocus(TouchId touch);
    /// Sends every touch that has no focus of its own to `node`, until cleared or the node is removed.
    void setFocus(Node& node);
    void clearFocus();
    /// Drops both kinds of focus, as far as `node` holds them.
    void releaseFocus(const Node& node);

    /// Who gets that touch; null when it goes by a hit test.
    Node* focus(TouchId touch) const;
    bool hasAnyFocus() const;

    /// Gives whether a listener handled it.
    bool deliver(const TouchEvent& event);
    bool deliver(const TapEvent& event);

private:
    friend class Node;

    struct Holder {
        Node* node = nullptr;
        Lifetime::Watch watch;

        Node* get() const { return watch.expired() || node->isRemoved() ? nullptr : node; }
    };

    std::vector<Ref<Node>> nodesAt(Point point);

    Loop& loop_;
    Holder allTouches_;
    std::map<TouchId, Holder> byTouch_;
};

}  // namespace engine
