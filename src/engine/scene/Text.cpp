/*
 * Lays a string out into glyph boxes when its text or font size changes, and draws each glyph as a
 * textured quad. The layout counts from its top left corner and the node from its centre, so
 * drawing and ink bounds both shift by half the layout's size.
 */
#include "engine/scene/Text.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kSystemFontSize = 14;
constexpr double kMostHalvings = 3;

}  // namespace

Text::Text(std::shared_ptr<const Font> font, const TextOptions& options)
    : font_(std::move(font)),
      text_(options.text),
      fontSize_(options.fontSize.value_or(font_->isBitmap() ? font_->baseSize() : kSystemFontSize)),
      box_{options.width, options.height},
      align_(options.align) {
    setPosition(options.position);
    Drawable::setFillColor(options.color);
    layOut();
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layOut();
}

void Text::setFontSize(double size) {
    fontSize_ = size;
    layOut();
}

Bounds Text::inkBounds() const {
    if (layout_.glyphs.empty()) return {};
    // Starts from a real glyph, which keeps a default box at the origin out of the union.
    Bounds ink = layout_.glyphs.front().box;
    for (const Glyph& glyph : layout_.glyphs)
        ink = ink.unitedWith(glyph.box);
    return ink.movedBy({-layout_.size.width / 2, -layout_.size.height / 2});
}

std::optional<Bounds> Text::localBounds() const {
    return Bounds::around({}, layout_.size);
}

void Text::layOut() {
    layout_ = font_->layOut(text_, fontSize_, box_.width, align_);
    if (box_.height <= 0) return;
    const double lineHeight = layout_.size.height / layout_.lines;
    // Whole lines that fit, but at least one: a height of 50 with lines of 20 keeps two and cuts
    // at 40. The small term keeps rounding from costing a line when the height is an exact
    // multiple.
    const double bottom = std::max(1.0, std::floor(box_.height / lineHeight + 1e-6)) * lineHeight;
    // A glyph goes by its centre, so one that merely hangs below the last line stays.
    std::erase_if(layout_.glyphs, [bottom](const Glyph& glyph) { return glyph.box.center().y > bottom; });
    layout_.size.height = box_.height;
}

void Text::draw(DrawList& list, const Transform& toPixels, double alpha) const {
    const double pixelsPerTexel = toPixels.meanScale() * fontSize_ / font_->baseSize();
    // Written as a negation so that NaN returns here too.
    if (!(pixelsPerTexel > 0)) return;
    // Truncated to whole steps: a scale of 0.25 gives 2, 0.3 gives 1, and anything enlarged gives
    // 0.
    const auto halvings = static_cast<int>(std::clamp(-std::log2(pixelsPerTexel), 0.0, kMostHalvings));
    const Transform cornerToPixels =
        toPixels * Transform{.tx = -layout_.size.width / 2, .ty = -layout_.size.height / 2};
    const Color color = fillAt(alpha);
    for (const Glyph& glyph : layout_.glyphs) {
        list.addQuad({glyph.texture, blend(), halvings}, cornerToPixels, glyph.box, glyph.uv, color);
    }
}

}  // namespace engine
