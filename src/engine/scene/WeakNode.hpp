/// A node that is referred to without being kept. It works from inside the node's constructor too.
#pragma once

#include "engine/scene/Node.hpp"

namespace engine {

class WeakNode {
public:
    WeakNode() = default;
    explicit WeakNode(Node& node) : node_(&node), watch_(node.nodeLifetime().watch()) {}

    /// Null once the node is removed or destroyed.
    Node* get() const { return watch_.expired() || node_->isRemoved() ? nullptr : node_; }

private:
    Node* node_ = nullptr;
    Lifetime::Watch watch_;
};

}  // namespace engine
