/*
 * Keeps a node's children in drawing order and walks them forwards to draw, backwards to find
 * touches. The children's list and their parent pointers must always change together.
 */
#include "engine/scene/Group.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/Error.hpp"

namespace engine {

Group::~Group() {
    // A child's destructor may reach for its siblings, so they are all let go of first.
    for (const Ref<Node>& child : children_)
        child->parent_ = nullptr;
}

void Group::insertAt(std::size_t position, Ref<Node> child) {
    require(child != nullptr, "there is no node to insert");
    if (child->isRemoved()) return;
    if (isRemoved()) return child->removeSelf();
    // Checked before the child is detached, so that a refusal leaves the tree as it was.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        require(ancestor != child.get(), "a group cannot be inserted into itself");
    }
    child->detach();
    child->parent_ = this;
    // The position counts after detaching: moving A to 2 in A, B, C gives B, C, A. Moving it to 3,
    // the old size, is cut to 2.
    const auto offset = static_cast<std::ptrdiff_t>(std::min(position, children_.size()));
    children_.insert(children_.begin() + offset, std::move(child));
}

std::optional<std::size_t> Group::positionOf(const Node& child) const {
    for (std::size_t position = children_.size(); position-- > 0;) {
        if (children_[position].get() == &child) return position;
    }
    return std::nullopt;
}

void Group::removeChildren() {
    // The copy keeps the children alive and the walk valid while each one leaves `children_`.
    const std::vector<Ref<Node>> leaving = children_;
    for (const Ref<Node>& child : leaving | std::views::reverse)
        child->removeSelf();
}

Ref<Node> Group::take(const Node& child) {
    // Throws when the node is not a child of this group.
    const auto place = children_.begin() + static_cast<std::ptrdiff_t>(positionOf(child).value());
    Ref<Node> taken = std::move(*place);
    children_.erase(place);
    taken->parent_ = nullptr;
    return taken;
}

std::optional<Bounds> Group::localBounds() const {
    std::optional<Bounds> all;
    for (const Ref<Node>& child : children_) {
        const auto own = child->localBounds();
        // A child without bounds, such as an empty group, must not stretch the box.
        if (!own) continue;
        const Bounds box = child->transform().apply(*own);
        all = all ? all->unitedWith(box) : box;
    }
    return all;
}

void Group::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    for (const Ref<Node>& child : children_)
        child->render(list, toPixels, alpha);
}

Point Group::pivot() const {
    return anchorChildren_ ? Node::pivot() : pivot_;
}

bool Group::hitTest(Point local, std::vector<Ref<Node>>& hits) {
    bool any = false;
    // The topmost child comes first. `collectHits` stands before `any` so that the children below
    // are still asked after a hit.
    for (const Ref<Node>& child : children_ | std::views::reverse)
        any = child->collectHits(local, hits) || any;
    return any;
}

}  // namespace engine
