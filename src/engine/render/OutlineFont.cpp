// TrueType fonts. Each glyph is drawn once, at one size, onto a page; texts scale it like a bitmap font's.
#include <deque>
#include <optional>
#include <unordered_map>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Surface.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

constexpr int kSize = 64;
constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 512;
/// Keeps neighbours apart when the page is shrunk for small text.
constexpr int kGap = 8;
/// Of the gap, what each glyph draws, so that its edge fades out rather than being cut.
constexpr int kFringe = 2;

class OutlineFont final : public Font {
public:
    explicit OutlineFont(const std::filesystem::path& file) {
        if (TTF_Init() != 0) throw Error(TTF_GetError());
        face_ = TTF_OpenFont(file.c_str(), kSize);
        if (!face_) {
            const std::string message = fmt::format("cannot read the font {}: {}", file.string(), TTF_GetError());
            TTF_Quit();
            throw Error(message);
        }
        TTF_SetFontHinting(face_, TTF_HINTING_NONE);
    }
    ~OutlineFont() override {
        TTF_CloseFont(face_);
        TTF_Quit();
    }
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    bool isBitmap() const override { return false; }
    double baseSize() const override { return kSize; }
    double lineHeight() const override { return TTF_FontLineSkip(face_); }

    const Glyph* glyph(char32_t character) const override {
        auto [entry, isNew] = glyphs_.try_emplace(character);
        if (isNew) entry->second = draw(character);
        return entry->second ? &*entry->second : nullptr;
    }

    double kerning(char32_t first, char32_t second) const override {
        return TTF_GetFontKerningSizeGlyphs32(face_, first, second);
    }

private:
    std::optional<Glyph> draw(char32_t character) const {
        int xMin = 0, xMax = 0, yMin = 0, yMax = 0, advance = 0;
        if (!TTF_GlyphIsProvided32(face_, character) ||
            TTF_GlyphMetrics32(face_, character, &xMin, &xMax, &yMin, &yMax, &advance) != 0) {
            return std::nullopt;
        }
        Glyph glyph{.advance = static_cast<double>(advance)};
        const Surface cell(TTF_RenderGlyph32_Blended(face_, character, {255, 255, 255, 255}));
        if (!cell || xMin >= xMax || yMin >= yMax) return glyph;

        // The cell is a whole line high and begins at the pen, unless the ink begins before or above that.
        const int top = TTF_FontAscent(face_) - yMax;
        Bitmap ink(xMax - xMin + 2 * kFringe, yMax - yMin + 2 * kFringe);
        ink.paste(toBitmap(*cell), kFringe - std::max(xMin, 0), kFringe - std::max(top, 0));
        const Bounds box{0, 0, static_cast<double>(ink.width), static_cast<double>(ink.height)};
        // Half of the gap between lines goes above each, so that a text sits in the middle of its box.
        const double leading = (lineHeight() - (TTF_FontAscent(face_) - TTF_FontDescent(face_))) / 2;
        glyph.box = box.movedBy({static_cast<double>(xMin - kFringe), leading + top - kFringe});
        glyph.uv = Transform{.a = 1.0 / kPageWidth, .d = 1.0 / kPageHeight}.apply(box.movedBy(store(ink)));
        glyph.texture = &pages_.back();
        return glyph;
    }

    /// Puts `ink` on the last page, row by row; gives its top left corner there.
    Point store(const Bitmap& ink) const {
        if (shelf_.x + ink.width > kPageWidth) shelf_ = {.y = shelf_.y + shelf_.height + kGap};
        if (pages_.empty() || shelf_.y + ink.height > kPageHeight) {
            pages_.emplace_back(Bitmap(kPageWidth, kPageHeight));
            shelf_ = {};
        }
        pages_.back().paste(ink, shelf_.x, shelf_.y);
        const Point corner{static_cast<double>(shelf_.x), static_cast<double>(shelf_.y)};
        shelf_.x += ink.width + kGap;
        shelf_.height = std::max(shelf_.height, ink.height);
        return corner;
    }

    struct Shelf {
        int x = 0, y = 0, height = 0;
    };

    TTF_Font* face_ = nullptr;
    mutable std::unordered_map<char32_t, std::optional<Glyph>> glyphs_;
    mutable std::deque<Texture> pages_;
    mutable Shelf shelf_;
};

}  // namespace

std::shared_ptr<Font> Font::loadOutline(const std::filesystem::path& file) {
    return std::make_shared<OutlineFont>(file);
}

}  // namespace engine
