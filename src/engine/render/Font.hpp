/// Glyphs on textures, and their arrangement into lines.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

class Texture;

/// Lengths are at the font's base size, from the pen position at the top of the line.
struct Glyph {
    const Texture* texture = nullptr;
    Bounds box;
    Bounds uv;
    double advance = 0;
};

enum class Align { Left, Center, Right };

struct TextLayout {
    /// The boxes are in content units from the text's top left corner.
    std::vector<Glyph> glyphs;
    Size size;
    int lines = 0;
};

class Font {
public:
    virtual ~Font() = default;

    /// Reads a BMFont text file. Throws when it cannot be read; null when it lists no characters.
    static std::shared_ptr<Font> loadBitmap(const std::filesystem::path& file);
    /// Reads a TrueType file. Throws when it cannot be read.
    static std::shared_ptr<Font> loadOutline(const std::filesystem::path& file);

    virtual bool isBitmap() const = 0;
    virtual double baseSize() const = 0;
    virtual double lineHeight() const = 0;
    /// Null for a character that the font lacks.
    virtual const Glyph* glyph(char32_t character) const = 0;
    virtual double kerning(char32_t first, char32_t second) const = 0;

    /// Breaks lines at "\n" and, when `width` is above 0, between words; a word that is too long is split.
    TextLayout layOut(std::string_view text, double size, double width, Align align) const;
};

}  // namespace engine
