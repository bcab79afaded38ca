/*
 * Builds labels and paragraphs as groups of engine texts, and adds full-screen images to a group
 * of the caller's. Alignment works the same way for labels and paragraphs: `shareOf` turns it into
 * a share of the width, and `makeAligned` anchors the text at that share, so the given position is
 * the aligned edge or the middle. A label keeps its texts so that later calls can change them,
 * while a paragraph is broken into lines once, in its constructor.
 */
#include "bvkit/BVStyle/BVUI.hpp"

#include <algorithm>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/LegacyButton.hpp"

namespace bvkit {
namespace {

struct BackgroundVariant {
    std::string_view suffix;
    double scale;
};

// An image 540 high comes out 320 high, and one 1024 wide comes out 480 wide.
constexpr BackgroundVariant kAndroidBackground{"_960x540", 320.0 / 540};
constexpr BackgroundVariant kIPadBackground{"_1024x768", 480.0 / 1024};

/// From 0 at the left to 1 at the right.
double shareOf(engine::Align align) {
    if (align == engine::Align::Left) return 0;
    return align == engine::Align::Right ? 1 : 0.5;
}

Ref<engine::Text> makeAligned(BVCore& core, const engine::TextOptions& options) {
    auto text = std::make_shared<engine::Text>(core.runtime.assets(), options);
    text->setAnchor({shareOf(options.align), 0.5});
    return text;
}

// Keeps a blank after each word and counts it when the next word is tried. With a width of 10,
// "hello you" stays whole (6 + 3), but "hello world" breaks (6 + 5). A word longer than the width
// is not split.
std::vector<std::string> breakIntoLines(std::string_view text, std::size_t width) {
    if (text.starts_with(' ')) text.remove_prefix(1);
    std::vector<std::string> lines(1);
    while (!text.empty()) {
        const std::string_view word = text.substr(0, text.find(' '));
        // The last word has no blank after it, so the cut is held to what is left of the text.
        text.remove_prefix(std::min(word.size() + 1, text.size()));
        if (word == "\n" || width < lines.back().size() + word.size()) lines.emplace_back();
        if (word != "\n") lines.back().append(word).push_back(' ');
    }
    return lines;
}

}  // namespace

LegacyLabel::LegacyLabel(BVCore& core, const LegacyLabelOptions& options) {
    if (!options.bounds) return;
    // With sides at 10 and 110, right alignment gives x = 110, where the text's right edge is
    // anchored.
    const Point place{options.bounds->xMin + options.bounds->width() * shareOf(options.align), options.bounds->yMin};
    const auto addText = [&](const Color& color, double drop) {
        texts_.push_back(insert(makeAligned(core, {.text = options.text,
                                                   .position = place + Point{0, drop},
                                                   .font = options.font,
                                                   .fontSize = options.size,
                                                   .align = options.align,
                                                   .color = color})));
    };
    // The shadow must go in first, because `setFillColor` takes the last text for the label
    // itself.
    if (options.shadow) addText(legacyShadowFor(options.textColor), options.shadowOffSetY);
    addText(options.textColor, 0);
}

void LegacyLabel::setText(const std::string& text) {
    for (const Ref<engine::Text>& each : texts_) {
        each->setText(text);
    }
}

void LegacyLabel::setFillColor(const Color& color) {
    // A label without bounds holds no texts, and `back()` on an empty vector is undefined.
    if (!texts_.empty()) texts_.back()->setFillColor(color);
}

Paragraph::Paragraph(BVCore& core, std::string_view text, std::size_t width, const ParagraphOptions& options) {
    double y = 0;
    for (const std::string& line : breakIntoLines(text, width)) {
        // Moves down before placing, so at size 14 and line height 1 the lines are centred at 14,
        // 28 and so on.
        y += options.size * options.lineHeight;
        insert(makeAligned(core, {.text = line,
                                  .position = {0, y},
                                  .font = options.font,
                                  .fontSize = options.size,
                                  .align = options.align,
                                  .color = options.color.withAlpha(1)}));
        text_ += line;
    }
}

Ref<engine::Image> BVUI::newImageAllRect(engine::Group& group, std::string fileName, Size size) const {
    const bool hasVariant = core_.platform.android || core_.platform.iPad;
    const BackgroundVariant& variant = core_.platform.android ? kAndroidBackground : kIPadBackground;
    // "menu.png" becomes "menu_960x540.png" on Android. Without a dot `rfind` gives `npos`, and
    // the minimum puts the suffix at the end.
    if (hasVariant) fileName.insert(std::min(fileName.rfind('.'), fileName.size()), variant.suffix);
    auto image = group.add<engine::Image>(core_.runtime.assets().image(fileName));
    if (hasVariant) {
        image->setScale(variant.scale);
    } else {
        image->setSize(size);
    }
    image->setPosition(core_.screen.center());
    return image;
}

std::optional<std::string> BVUI::globalFont(const std::string& globalName) const {
    const auto found = fonts_.find(globalName);
    return found == fonts_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace bvkit
