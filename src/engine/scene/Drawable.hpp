/// A node with a look of its own: a shape, an image or a text.
#pragma once

#include "engine/core/Color.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/scene/Node.hpp"

namespace engine {

class Drawable : public Node {
public:
    /// Fills a shape; tints an image or a text. White at first.
    const Color& fillColor() const { return fill_; }
    virtual void setFillColor(const Color& color) { fill_ = color; }

    Blend blend() const { return blend_; }
    void setBlend(Blend blend) { blend_ = blend; }

protected:
    Color fillAt(double alpha) const { return fill_.withAlpha(fill_.a * alpha); }

private:
    Color fill_;
    Blend blend_ = Blend::Normal;
};

}  // namespace engine
