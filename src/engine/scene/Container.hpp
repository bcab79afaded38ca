/// A group of a fixed size that clips what it draws and what it lets be touched.
#pragma once

#include "engine/scene/Group.hpp"

namespace engine {

/// The children's origin is the centre of the clip. With `setAnchorChildren(false)` it is the container's position, and
/// the anchor moves only the clip. The clip stays upright on screen.
class Container : public Group {
public:
    explicit Container(Size size) : size_(size) { setAnchorChildren(true); }

    void setWidth(double width) override { size_.width = width; }
    void setHeight(double height) override { size_.height = height; }
    std::optional<Bounds> localBounds() const override;

protected:
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;
    bool hitTest(Point local, std::vector<Ref<Node>>& hits) override;

private:
    Size size_;
};

}  // namespace engine
