/*
 * Draws one text over offset copies of itself, which it holds as texts of its own and renders from
 * `draw` instead of inserting them in a group. A new text reaches the copies and the main text
 * together, and the measured box unites them all.
 */
#include "bvkit/BVText/ShadowText.hpp"

#include <ranges>

namespace bvkit {

ShadowText::ShadowText(engine::Assets& assets, const engine::TextOptions& text, const ShadowOptions& shadow)
    : Text(assets, text) {
    engine::TextOptions copy = text;
    copy.font = shadow.shadowFont.value_or(text.font);
    if (shadow.shadowSize) copy.fontSize = shadow.shadowSize;
    copy.color = shadow.color;
    for (const Point offset : shadow.shadowOffset) {
        // The offset replaces the main text's position, because a copy is placed in this text's
        // own space.
        copy.position = offset;
        textShadows_.push_back(std::make_shared<Text>(assets, copy));
    }
}

void ShadowText::setText(std::string text) {
    for (const auto& copy : textShadows_) {
        copy->setText(text);
    }
    Text::setText(std::move(text));
}

void ShadowText::setShadowTextColor(const Color& color) {
    for (const auto& copy : textShadows_) {
        copy->setFillColor(color);
    }
}

std::optional<Bounds> ShadowText::localBounds() const {
    Bounds bounds = Text::localBounds().value_or(Bounds{});
    for (const auto& copy : textShadows_) {
        bounds = bounds.unitedWith(copy->boundsInParent());
    }
    return bounds;
}

void ShadowText::draw(engine::DrawList& list, const engine::Transform& toPixels, double alpha) const {
    // With offsets A and B the order is B, A, main text, so the first offset lies directly beneath
    // the text.
    for (const auto& copy : std::views::reverse(textShadows_)) {
        copy->render(list, toPixels, alpha);
    }
    Text::draw(list, toPixels, alpha);
}

}  // namespace bvkit
