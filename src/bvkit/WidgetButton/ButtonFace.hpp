/// The part of a push button that shows its press: two frames, nine slices, image files, a shape, or nothing at all.
#pragma once

#include <memory>

#include "bvkit/WidgetButton/ButtonStyle.hpp"

namespace engine {
class Group;
}

namespace bvkit {

/// Its nodes are children of the button, with the top left corner of the look at the button's origin.
class ButtonFace {
public:
    virtual ~ButtonFace() = default;

    /// The face that the style asks for; null for a button that is only its label. Throws when the style is incomplete.
    static std::unique_ptr<ButtonFace> make(engine::Group& button, engine::Assets& assets, const ButtonStyle& style);

    /// At rest.
    virtual Size size() const = 0;
    /// A label is centred in this box, or set against its left or right side.
    virtual Bounds labelArea() const;
    /// What a touch must lie on to count as inside; null for the whole button.
    virtual const engine::Node* touchArea() const { return nullptr; }

    virtual void show(PressState state) = 0;
    virtual void setFillColor(const Color& color) = 0;
    virtual void setStrokeColor(const Color&) {}
};

}  // namespace bvkit
