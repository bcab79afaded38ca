/*
 * Stacks texts made on demand, the y of each being the spacing times the number of lines before
 * it. Setting a whole text rewrites the lines from the first on and clears the leftovers, so the
 * list grows but never shrinks.
 */
#include "bvkit/BVStyle/LineSpacedText.hpp"

namespace bvkit {

LineSpacedText::LineSpacedText(LineMaker makeLine, double lineSpacing)
    : makeLine_(std::move(makeLine)), lineSpacing_(lineSpacing) {
    setAnchorChildren(true);
}

Ref<engine::Text> LineSpacedText::addLine() {
    const auto line = insert(makeLine_());
    // The size is read before the line is appended: with a spacing of 20, the third line gets y =
    // 40.
    line->setY(lineSpacing_ * static_cast<double>(lines_.size()));
    return lines_.emplace_back(line);
}

void LineSpacedText::setLineText(int index, std::string text) {
    const auto line = hasLine(index) ? lines_[index - 1] : addLine();
    line->setText(std::move(text));
    line->setVisible(true);
}

void LineSpacedText::clearLine(int index) {
    if (!hasLine(index)) return;
    lines_[index - 1]->setText("");
    lines_[index - 1]->setVisible(false);
}

void LineSpacedText::setText(std::string_view text) {
    constexpr std::string_view kBreaks = "\r\n";
    int index = 1;
    for (auto start = text.find_first_not_of(kBreaks); start != std::string_view::npos;) {
        const auto end = text.find_first_of(kBreaks, start);
        setLineText(index++, std::string(text.substr(start, end - start)));
        // After the last line `end` is npos, the search from there finds nothing, and the loop
        // ends.
        start = text.find_first_not_of(kBreaks, end);
    }
    while (hasLine(index)) {
        clearLine(index++);
    }
}

// Reaches only the lines that exist now, hidden ones included; a line added later has the colour
// its maker gives it.
void LineSpacedText::setFillColor(const Color& color) {
    for (const auto& line : lines_) {
        line->setFillColor(color);
    }
}

}  // namespace bvkit
