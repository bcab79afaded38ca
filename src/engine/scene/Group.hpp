/// A node that holds other nodes, drawn from the first (at the back) to the last.
#pragma once

#include <concepts>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/Node.hpp"

namespace engine {

class Group : public Node {
public:
    Group() = default;
    ~Group() override;

    /// Makes a node and puts it on top: `label_ = add<Text>(font, TextOptions{...})`.
    template <std::derived_from<Node> T, typename... Arguments>
    Ref<T> add(Arguments&&... arguments) {
        return insert(std::make_shared<T>(std::forward<Arguments>(arguments)...));
    }

    /// Puts `child` on top, taking it from its former parent. A removed node stays removed.
    template <std::derived_from<Node> T>
    Ref<T> insert(Ref<T> child) {
        insertAt(children_.size(), child);
        return child;
    }
    /// Position 0 is the back; one beyond the end means the top.
    void insertAt(std::size_t position, Ref<Node> child);

    /// Copy it before a walk that inserts or removes.
    const std::vector<Ref<Node>>& children() const { return children_; }
    std::size_t numChildren() const { return children_.size(); }
    std::optional<std::size_t> positionOf(const Node& child) const;
    void removeChildren();

    /// When on, the group is placed as one object: by its anchor within its children's bounds.
    bool anchorChildren() const { return anchorChildren_; }
    void setAnchorChildren(bool anchorChildren) { anchorChildren_ = anchorChildren; }
    /// Otherwise this point of its own coordinates lies at its position, and it turns and scales around it.
    void setPivot(Point pivot) { pivot_ = pivot; }

    /// Around all children, the hidden ones too.
    std::optional<Bounds> localBounds() const override;
    using Node::asGroup;
    Group* asGroup() final { return this; }

protected:
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;
    Point pivot() const override;
    bool hitTest(Point local, std::vector<Ref<Node>>& hits) override;

private:
    friend class Node;
    Ref<Node> take(const Node& child);

    std::vector<Ref<Node>> children_;
    bool anchorChildren_ = false;
    Point pivot_;
};

}  // namespace engine
