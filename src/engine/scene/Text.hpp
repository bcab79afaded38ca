/// A text in a bitmap font or the system font. Its size is known as soon as it is set.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/Assets.hpp"
#include "engine/render/Font.hpp"
#include "engine/scene/Drawable.hpp"

namespace engine {

struct TextOptions {
    std::string text;
    Point position;
    /// A box that the text wraps in and is cut to, line by line; 0 is unbounded. A given side is the node's size.
    double width = 0;
    double height = 0;
    /// A name for `Assets::font`.
    std::string font{kSystemFont};
    /// Without one: a bitmap font's base size, or 14.
    std::optional<double> fontSize;
    Align align = Align::Left;
    Color color = kWhite;
};

class Text : public Drawable {
public:
    Text(Assets& assets, const TextOptions& options) : Text(assets.font(options.font), options) {}
    Text(std::shared_ptr<const Font> font, const TextOptions& options);

    const std::string& text() const { return text_; }
    virtual void setText(std::string text);

    const Font& font() const { return *font_; }
    double fontSize() const { return fontSize_; }
    void setFontSize(double size);
    int lineCount() const { return layout_.lines; }

    /// The box around the glyphs themselves, in the text's own coordinates.
    Bounds inkBounds() const;
    std::optional<Bounds> localBounds() const override;

protected:
    void draw(DrawList& list, const Transform& toPixels, double alpha) const override;

private:
    void layOut();

    std::shared_ptr<const Font> font_;
    std::string text_;
    double fontSize_;
    Size box_;
    Align align_;
    TextLayout layout_;
};

}  // namespace engine
