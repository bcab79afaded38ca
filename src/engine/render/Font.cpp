#include "engine/render/Font.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/Utf8.hpp"

namespace engine {
namespace {

const Glyph* glyphOrStandIn(const Font& font, char32_t character) {
    if (character < U' ') return nullptr;
    const Glyph* glyph = font.glyph(character);
    return glyph ? glyph : font.glyph(U'?');
}

/// Calls `place(position in line, glyph, pen)` for each glyph until it answers false; gives where the pen ends.
template <typename Place>
double walk(const Font& font, std::u32string_view line, const Place& place) {
    double pen = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Glyph* glyph = glyphOrStandIn(font, line[i]);
        if (!glyph) continue;
        if (i > 0) pen += font.kerning(line[i - 1], line[i]);
        // Stops before the advance is added, so the result is where the refused glyph would have
        // stood.
        if (!place(i, *glyph, pen)) break;
        pen += glyph->advance;
    }
    return pen;
}

/// How many characters go on the first line: whole words where possible, and never none.
std::size_t firstLineLength(const Font& font, std::u32string_view paragraph, double width) {
    std::size_t fitting = paragraph.size();
    walk(font, paragraph, [&](std::size_t i, const Glyph& glyph, double pen) {
        // The first character is accepted even when too wide, so each line makes progress and the
        // loop in `breakIntoLines` ends. Blanks may hang over the edge, and the tiny allowance
        // absorbs rounding from the division by the scale.
        const bool fits = i == 0 || paragraph[i] == U' ' || pen + glyph.advance <= width + 1e-6;
        if (!fits) fitting = i;
        return fits;
    });
    if (fitting == paragraph.size()) return fitting;
    // Goes back to the last blank and then to the end of the word before it. If the "d" of "ab cd"
    // does not fit, the blank is at 2 and the word ends at 1, so the line takes 2 characters. With
    // no word before a blank, the cut falls at the character that did not fit.
    const std::size_t space = paragraph.rfind(U' ', fitting);
    const std::size_t wordEnd = space == paragraph.npos ? space : paragraph.find_last_not_of(U' ', space);
    return wordEnd == paragraph.npos ? fitting : wordEnd + 1;
}

std::vector<std::u32string_view> breakIntoLines(const Font& font, std::u32string_view text, double width) {
    std::vector<std::u32string_view> lines;
    for (const auto part : std::views::split(text, U'\n')) {
        std::u32string_view rest(part.begin(), part.end());
        do {
            lines.push_back(rest.substr(0, width > 0 ? firstLineLength(font, rest, width) : rest.size()));
            // Blanks at the break belong to neither line. When only blanks remain the search finds
            // nothing, and the minimum turns that into the full length. The loop runs once even
            // for an empty part, so blank lines survive.
            rest.remove_prefix(std::min(rest.find_first_not_of(U' ', lines.back().size()), rest.size()));
        } while (!rest.empty());
    }
    // Splitting an empty text yields no parts. One empty line gives it a height and gives `layOut`
    // a width to take the maximum of.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace

TextLayout Font::layOut(std::string_view text, double size, double width, Align align) const {
    const double scale = size / baseSize();
    const std::u32string characters = decodeUtf8(text);
    // A width of 0 stands for no wrapping, and the check on the scale also avoids a division by 0.
    const auto lines = breakIntoLines(*this, characters, width > 0 && scale > 0 ? width / scale : 0);

    TextLayout layout{.lines = static_cast<int>(lines.size())};
    std::vector<double> widths;
    widths.reserve(lines.size());
    for (const std::u32string_view line : lines) {
        widths.push_back(scale * walk(*this, line, [](std::size_t, const Glyph&, double) { return true; }));
    }
    layout.size = {width > 0 ? width : std::ranges::max(widths), layout.lines * lineHeight() * scale};

    const double shareOfSlack = align == Align::Left ? 0 : align == Align::Center ? 0.5 : 1;
    layout.glyphs.reserve(characters.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const Transform toText{.a = scale,
                               .d = scale,
                               .tx = (layout.size.width - widths[row]) * shareOfSlack,
                               .ty = static_cast<double>(row) * lineHeight() * scale};
        // The glyph is taken by value, so moving its box leaves the font's own glyph alone.
        walk(*this, lines[row], [&](std::size_t, Glyph glyph, double pen) {
            glyph.box = toText.apply(glyph.box.movedBy({pen, 0}));
            if (glyph.texture) layout.glyphs.push_back(glyph);
            return true;
        });
    }
    return layout;
}

}  // namespace engine
