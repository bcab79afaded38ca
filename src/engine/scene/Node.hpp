/// Anything in the display tree: its place, its size, its touches and its removal.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Geometry.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Listeners.hpp"
#include "engine/scene/Touch.hpp"

namespace engine {

class DrawList;
class Group;
class Stage;
class Texture;

/// Nodes are shared-owned: by their parent, and by whoever keeps one as a member.
template <typename T>
using Ref = std::shared_ptr<T>;

/// Shows its node where the picture is bright and opaque. It is centred on `position` in the node's coordinates.
struct Mask {
    std::shared_ptr<const Texture> texture;
    Point position;
    double xScale = 1;
    double yScale = 1;
    double rotation = 0;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual ~Node() = default;

    // Where the anchor lies in the parent's coordinates.
    double x() const { return position_.x; }
    double y() const { return position_.y; }
    Point position() const { return position_; }
    void setX(double x) { position_.x = x; }
    void setY(double y) { position_.y = y; }
    void setPosition(Point position) { position_ = position; }
    void translate(Point offset) { position_ = position_ + offset; }

    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setXScale(double scale) { xScale_ = scale; }
    void setYScale(double scale) { yScale_ = scale; }
    void setScale(double scale) { xScale_ = yScale_ = scale; }

    /// Clockwise degrees.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }

    /// Shares of the node's size: (0, 0) is its top left corner. A group heeds it only when anchored by its children.
    Point anchor() const { return anchor_; }
    void setAnchor(Point anchor) { anchor_ = anchor; }

    double alpha() const { return alpha_; }
    /// Held between 0 and 1.
    void setAlpha(double alpha);
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Makes a node take touches although it is hidden or fully transparent.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool hitTestable) { hitTestable_ = hitTestable; }

    // The size before scaling and rotation. Setting it resizes a shape, an image or a container, and scales the others.
    double width() const { return size().width; }
    double height() const { return size().height; }
    Size size() const { return localBounds().value_or(Bounds{}).size(); }
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(Size size);

    // The upright box around the node on screen. A node outside the stage measures from the top of its own tree.
    Bounds contentBounds() const;
    double contentWidth() const { return contentBounds().width(); }
    double contentHeight() const { return contentBounds().height(); }
    /// The same in the parent's coordinates.
    Bounds boundsInParent() const;
    /// In the node's own coordinates, whose origin is the centre of a shape, image or text. Nothing for an empty group.
    virtual std::optional<Bounds> localBounds() const = 0;

    Point localToContent(Point local = {}) const { return contentTransform().apply(local); }
    Point contentToLocal(Point content) const { return contentTransform().inverse().apply(content); }
    /// From the node's own coordinates to its parent's.
    Transform transform() const;
    Transform contentTransform() const;

    /// Null without one.
    Mask* mask() { return mask_.get(); }
    const Mask* mask() const { return mask_.get(); }
    void setMask(std::optional<Mask> mask);

    Group* parent() const { return parent_; }
    /// Null while the node is not in a stage's tree.
    Stage* stage();
    void toFront();
    void toBack();

    /// Takes the node out of its parent for good: it and everything in it count as removed and get `onFinalize`. The
    /// memory goes at the end of the step, so this is safe inside the node's own callbacks, and so is writing to it.
    void removeSelf();
    bool isRemoved() const { return removed_; }
    /// Takes the node out of its parent and leaves it fit to be inserted again.
    Ref<Node> detach();

    /// A touch goes from the front to the back, to children before their group, until a listener handles it.
    Listeners<bool(const TouchEvent&)> onTouch;
    Listeners<bool(const TapEvent&)> onTap;
    Listeners<void()> onFinalize;
    /// Calls this node's touch listeners, with itself as the target.
    bool dispatchTouch(TouchEvent event);

    /// Ends when the node is removed or destroyed.
    const Lifetime& nodeLifetime() const { return lifetime_; }

    /// Null for what is no group.
    virtual Group* asGroup() { return nullptr; }
    const Group* asGroup() const { return const_cast<Node*>(this)->asGroup(); }

    /// Adds the node, if it shows, to the frame.
    void render(DrawList& list, const Transform& parentToPixels, double parentAlpha) const {
        if (isShown()) renderShown(list, parentToPixels, parentAlpha);
    }
    /// Appends, front first, the nodes under `point` (in the parent's coordinates); gives whether there were any.
    bool collectHits(Point point, std::vector<Ref<Node>>& hits);

protected:
    virtual void draw(DrawList& list, const Transform& toPixels, double alpha) const = 0;
    /// The point of the node's own coordinates that lies at its position.
    virtual Point pivot() const;
    /// Whether the point is on the node. A group appends the children that it is on; the caller appends the node.
    virtual bool hitTest(Point local, std::vector<Ref<Node>>& hits);

private:
    friend class Group;
    friend class Stage;
    bool isShown() const { return visible_ && alpha_ > 0; }
    void renderShown(DrawList& list, const Transform& parentToPixels, double parentAlpha) const;
    void markRemoved(std::vector<Ref<Node>>& subtree);

    bool visible_ = true;
    bool hitTestable_ = false;
    bool removed_ = false;
    double alpha_ = 1;
    Point position_;
    double xScale_ = 1;
    double yScale_ = 1;
    double rotation_ = 0;
    Point anchor_{0.5, 0.5};
    Group* parent_ = nullptr;
    std::unique_ptr<Mask> mask_;
    Lifetime lifetime_;
};

/// Removes `node`, if there is one, and lets go of it.
template <typename T>
void removeAndReset(Ref<T>& node) {
    if (const Ref<T> held = std::move(node)) held->removeSelf();
}

}  // namespace engine
