/*
 * Places nodes in their parents, draws them, finds those under a point and removes them.
 * transform() maps a node's own coordinates to its parent's; drawing multiplies it on from the
 * parent, while hit testing carries the point down through its inverse. Removal takes a whole
 * subtree: it is detached and marked first, and only then do the listeners in finalize() run.
 */
#include "engine/scene/Node.hpp"

#include <algorithm>

#include "engine/core/Loop.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Stage.hpp"

namespace engine {
namespace {

Transform placementOf(const Mask& mask) {
    return Transform::of(mask.position, mask.rotation, mask.xScale, mask.yScale);
}

// Only the texture's rectangle counts, not its pixels. A placement without a positive mean scale
// covers nothing and is never inverted.
bool covers(const Mask& mask, Point local) {
    const Transform placement = placementOf(mask);
    return placement.meanScale() > 0 &&
           Bounds::around({}, mask.texture->size()).contains(placement.inverse().apply(local));
}

void finalize(Node& node, Loop* loop) {
    node.onFinalize.each([loop](const auto& listener) { loop ? loop->protect(listener) : listener(); });
    // A listener may hold its own node.
    node.onFinalize.clear();
    node.onTouch.clear();
    node.onTap.clear();
}

}  // namespace

void Node::setAlpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
}

// width() is the size before scaling: asking 200 of a node 50 wide sets xScale_ to 4, and width()
// still gives 50. A node without width keeps its scale.
void Node::setWidth(double width) {
    if (const double natural = this->width(); natural > 0) xScale_ = width / natural;
}

void Node::setHeight(double height) {
    if (const double natural = this->height(); natural > 0) yScale_ = height / natural;
}

void Node::setSize(Size size) {
    setWidth(size.width);
    setHeight(size.height);
}

Bounds Node::contentBounds() const {
    return contentTransform().apply(localBounds().value_or(Bounds{}));
}

Bounds Node::boundsInParent() const {
    return transform().apply(localBounds().value_or(Bounds{}));
}

Transform Node::transform() const {
    Transform placed = Transform::of(position_, rotation_, xScale_, yScale_);
    // Moves the origin so that the pivot lands on position_: unrotated, with position x 100, scale
    // 2 and pivot x 20, the origin goes to 60, and 60 + 2 * 20 is 100.
    const Point origin = placed.apply(-pivot());
    placed.tx = origin.x;
    placed.ty = origin.y;
    return placed;
}

Transform Node::contentTransform() const {
    return parent_ ? parent_->contentTransform() * transform() : transform();
}

Point Node::pivot() const {
    const Bounds box = localBounds().value_or(Bounds{});
    return {box.xMin + anchor_.x * box.width(), box.yMin + anchor_.y * box.height()};
}

void Node::setMask(std::optional<Mask> mask) {
    // A mask without a texture is stored as none, because covers() and renderShown() dereference
    // the texture unchecked.
    mask_ = mask && mask->texture ? std::make_unique<Mask>(std::move(*mask)) : nullptr;
}

Stage* Node::stage() {
    return parent_ ? parent_->stage() : dynamic_cast<Stage*>(this);
}

void Node::toFront() {
    if (parent_) parent_->insertAt(parent_->numChildren(), shared_from_this());
}

void Node::toBack() {
    if (parent_) parent_->insertAt(0, shared_from_this());
}

void Node::removeSelf() {
    if (removed_) return;
    // Looked up before detach(), after which the parent chain no longer leads to the stage.
    Stage* const root = stage();
    Loop* const loop = root ? &root->loop_ : nullptr;
    const Ref<Node> self = detach();
    std::vector<Ref<Node>> descendants;
    markRemoved(descendants);
    if (loop) loop->releaseLater(self);
    // The whole subtree is already marked, so a listener that calls removeSelf() on one of its
    // nodes returns at once.
    for (const Ref<Node>& node : descendants)
        finalize(*node, loop);
    finalize(*this, loop);
}

// Appends each child after its own descendants and leaves out the node itself: for A holding B
// holding C, it gives C, B.
void Node::markRemoved(std::vector<Ref<Node>>& subtree) {
    removed_ = true;
    lifetime_.end();
    if (const Group* group = asGroup()) {
        for (const Ref<Node>& child : group->children()) {
            child->markRemoved(subtree);
            subtree.push_back(child);
        }
    }
}

Ref<Node> Node::detach() {
    // lock() gives null for a node that no shared pointer owns, where shared_from_this() would
    // throw.
    return parent_ ? parent_->take(*this) : weak_from_this().lock();
}

bool Node::dispatchTouch(TouchEvent event) {
    const Ref<Node> held = weak_from_this().lock();
    event.target = this;
    return onTouch.dispatch(event);
}

void Node::renderShown(DrawList& list, const Transform& parentToPixels, double parentAlpha) const {
    const Transform toPixels = parentToPixels * transform();
    if (mask_) {
        list.beginMask(*mask_->texture, toPixels * placementOf(*mask_),
                       toPixels.apply(localBounds().value_or(Bounds{})));
    }
    draw(list, toPixels, parentAlpha * alpha_);
    if (mask_) list.endMask();
}

bool Node::collectHits(Point point, std::vector<Ref<Node>>& hits) {
    // A zero scale has no inverse, so it is ruled out before the point is converted.
    if (!(isShown() || hitTestable_) || xScale_ == 0 || yScale_ == 0) return false;
    const Point local = transform().inverse().apply(point);
    if ((mask_ && !covers(*mask_, local)) || !hitTest(local, hits)) return false;
    if (Ref<Node> self = weak_from_this().lock()) hits.push_back(std::move(self));
    return true;
}

bool Node::hitTest(Point local, std::vector<Ref<Node>>& /*hits*/) {
    const auto box = localBounds();
    return box && box->contains(local);
}

}  // namespace engine
