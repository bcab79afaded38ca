/// A text over offset copies of itself. It is placed as one object, by the box around them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

struct ShadowOptions {
    /// One copy for each; later ones lie further back.
    std::vector<Point> shadowOffset;
    /// Those of the main text when absent.
    std::optional<std::string> shadowFont;
    std::optional<double> shadowSize;
    Color color = engine::kBlack;
};

/// `setFillColor` colours the main text alone.
class ShadowText : public engine::Text {
public:
    ShadowText(engine::Assets& assets, const engine::TextOptions& text, const ShadowOptions& shadow);

    void setText(std::string text) override;
    void setShadowTextColor(const Color& color);
    const std::vector<Ref<Text>>& textShadows() const { return textShadows_; }

    std::optional<Bounds> localBounds() const override;

protected:
    void draw(engine::DrawList& list, const engine::Transform& toPixels, double alpha) const override;

private:
    std::vector<Ref<Text>> textShadows_;
};

}  // namespace bvkit
