/// An SVG source with the shared parts that it refers to folded in, ready to be rendered at any scale.
#pragma once

#include <string>

#include "bake/Files.hpp"
#include "bake/Image.hpp"

namespace bake {

class Drawing {
public:
    static Drawing load(const Path& file);

    /// `origin` names the drawing in errors. References such as href="../_parts.svg#hat" and url(_paints.svg#gold)
    /// are relative to it; ids share one namespace with those files, and the drawing's own come first.
    Drawing(std::string svg, Path origin);

    const Path& origin() const { return origin_; }
    /// The self-contained SVG text.
    const std::string& svg() const { return svg_; }

    /// In content units, rounded up.
    Size size() const;
    Image render(int scale) const;

private:
    std::string svg_;
    Path origin_;
};

}  // namespace bake
