/// Texts of any length in a fixed room: their font shrinks as far as it must.
#pragma once

#include <string>

#include "bvkit/WidgetButton/WidgetButton.hpp"
#include "engine/scene/Text.hpp"

namespace game {

/// For a text without a box of its own.
void setFittedText(engine::Text& text, std::string label, double fullSize, double maxWidth);
/// The label stays on the button's face, and clear of the symbol that its style makes room for.
void setFittedLabel(bvkit::WidgetButton& button, const bvkit::ButtonStyle& style, std::string label);
/// For a text that wraps.
void shrinkToHeight(engine::Text& text, double maxHeight);

}  // namespace game
