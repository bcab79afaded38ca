/// Lines of text at a fixed distance, placed as one object. Lines count from 1, and emptied ones are kept for reuse.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/Vocabulary.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"

namespace bvkit {

class LineSpacedText final : public engine::Group {
public:
    using LineMaker = std::function<Ref<engine::Text>()>;

    LineSpacedText(LineMaker makeLine, double lineSpacing);

    const std::vector<Ref<engine::Text>>& lines() const { return lines_; }
    Ref<engine::Text> addLine();
    /// Appends a line when there is none at `index`.
    void setLineText(int index, std::string text);
    /// Empties and hides it; a missing line is ignored.
    void clearLine(int index);
    /// Empty lines of `text` vanish.
    void setText(std::string_view text);
    void setFillColor(const Color& color);

private:
    bool hasLine(int index) const { return index >= 1 && index <= std::ssize(lines_); }

    LineMaker makeLine_;
    double lineSpacing_;
    std::vector<Ref<engine::Text>> lines_;
};

}  // namespace bvkit
