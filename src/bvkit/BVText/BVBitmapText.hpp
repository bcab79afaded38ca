/// The bitmap-font switch: once installed, a text whose font name has a ".fnt" file is drawn with that font.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Assets;
class Font;
}  // namespace engine

namespace bvkit {

/// Null when the font's file is missing, unreadable or lists no characters.
std::shared_ptr<const engine::Font> loadFont(const engine::Assets& assets, std::string_view name);

/// Each name is looked for once; texts that exist already keep their font.
void installBitmapText(engine::Assets& assets);

}  // namespace bvkit
