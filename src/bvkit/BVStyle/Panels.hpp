/// Framed panels, each centred on its position: the border, the box, and a picture with a label on it.
#pragma once

#include <functional>
#include <string>

#include "bvkit/BVStyle/PanelStyle.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

/// Up to four edges and four corners along the inside of a rectangle.
class Border final : public engine::Group {
public:
    /// Gets a piece whose length is filled in, and gives its picture before any stretching.
    using PictureMaker = std::function<Ref<Node>(const BorderPiece&)>;

    Border(const BorderStyle& style, Size size, const PictureMaker& makePicture);
};

/// Its origin is its centre, and stays there whatever is inserted.
class Box final : public engine::Group {
public:
    Ref<Node> background;
    /// Null without a border style.
    Ref<Border> border;
};

/// A holder or a header.
class Plate final : public engine::Group {
public:
    Plate(Ref<Node> picture, Ref<engine::Text> text)
        : background(insert(std::move(picture))), label(insert(std::move(text))) {
        setAnchorChildren(true);
    }

    /// The label keeps its anchor and its place.
    void setText(std::string text) { label->setText(std::move(text)); }
    void setValue(std::string text) { setText(std::move(text)); }

    const Ref<Node> background;
    const Ref<engine::Text> label;
};

}  // namespace bvkit
