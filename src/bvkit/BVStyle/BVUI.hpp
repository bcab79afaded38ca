/// The older display builders beside `LegacyButton`: labels, paragraphs broken by a count of characters, and
/// full-screen images. New code builds from styles.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Image.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

class BVCore;

struct LegacyLabelOptions {
    /// The text is aligned between its sides and centred on its top edge. Without it the label stays empty.
    std::optional<Bounds> bounds;
    std::string text;
    double size = 20;
    std::string font{engine::kSystemFontBold};
    Color textColor = engine::kWhite;
    engine::Align align = engine::Align::Center;
    bool shadow = false;
    double shadowOffSetY = 1;
};

class LegacyLabel final : public engine::Group {
public:
    LegacyLabel(BVCore& core, const LegacyLabelOptions& options);

    void setText(const std::string& text);
    /// Leaves the shadow as it is.
    void setFillColor(const Color& color);

private:
    /// The shadow, if any, and then the text.
    std::vector<Ref<engine::Text>> texts_;
};

struct ParagraphOptions {
    double size = 14;
    std::string font{engine::kSystemFont};
    /// In text sizes.
    double lineHeight = 1;
    engine::Align align = engine::Align::Left;
    Color color = engine::kWhite;
};

/// One text for each line.
class Paragraph final : public engine::Group {
public:
    /// `width` counts bytes. A line break between two blanks ends a line.
    Paragraph(BVCore& core, std::string_view text, std::size_t width, const ParagraphOptions& options = {});

    /// The lines, joined.
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

class BVUI {
public:
    explicit BVUI(BVCore& core) : core_(core) {}

    Ref<Paragraph> newParagraph(std::string_view text, std::size_t width, const ParagraphOptions& options = {}) const {
        return std::make_shared<Paragraph>(core_, text, width, options);
    }

    /// Puts a background at the screen's centre: the platform's own variant of the file, or the file at `size`.
    Ref<engine::Image> newImageAllRect(engine::Group& group, std::string fileName, Size size) const;

    void registerGlobalFont(const std::string& fontName, const std::string& globalName) {
        fonts_[globalName] = fontName;
    }
    std::optional<std::string> globalFont(const std::string& globalName) const;

private:
    BVCore& core_;
    std::map<std::string, std::string> fonts_;
};

}  // namespace bvkit
