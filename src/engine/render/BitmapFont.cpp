// Fonts in the BMFont text format.
#include <cmath>
#include <map>
#include <ranges>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

/// A line such as `page id=0 file="font.png"`.
struct Record {
    std::string_view line;

    // The whole first word is compared, so "chars count=95" is not taken for a "char" line. A line
    // without a blank counts as one word.
    bool is(std::string_view kind) const { return line.substr(0, line.find(' ')) == kind; }

    /// `key` is given with its blank and its sign: " id=".
    std::string_view text(std::string_view key) const {
        // The leading blank in the key keeps " id=" from matching the tail of a longer key. A
        // missing key gives empty text, which `number` turns into 0.
        const std::size_t start = line.find(key);
        if (start == line.npos) return {};
        std::string_view value = line.substr(start + key.size());
        // A bare value also ends at a carriage return, because the descriptor is split at "\n"
        // alone and lines ending in "\r\n" keep theirs.
        if (!value.starts_with('"')) return value.substr(0, value.find_first_of(" \r"));
        value.remove_prefix(1);
        return value.substr(0, value.find('"'));
    }
    double number(std::string_view key) const { return toNumber(text(key)).value_or(0); }
    char32_t character(std::string_view key) const {
        // Clamped before the cast, since converting a negative or too large double to an unsigned
        // type is undefined. An id of -1 becomes character 0.
        return static_cast<char32_t>(std::clamp<double>(number(key), 0, 0x10FFFF));
    }
};

// Fills itself line by line in the constructor and only answers lookups afterwards. Glyphs point
// at textures that the font itself owns, so they are usable only while the font lives.
class BitmapFont final : public Font {
public:
    BitmapFont(std::string_view descriptor, const std::filesystem::path& file) {
        for (const auto line : std::views::split(descriptor, '\n'))
            read({{line.begin(), line.end()}}, file);
        // Checked after the last line, when both values have had their chance to appear. `layOut`
        // divides by the base size, so 0 must not get through; a font without glyphs passes, and
        // `loadBitmap` answers null for it.
        if (!isEmpty() && (size_ <= 0 || lineHeight_ <= 0)) throw Error(fmt::format("{} gives no size", file.string()));
    }

    bool isEmpty() const { return glyphs_.empty(); }
    bool isBitmap() const override { return true; }
    double baseSize() const override { return size_; }
    double lineHeight() const override { return lineHeight_; }

    const Glyph* glyph(char32_t character) const override {
        const auto found = glyphs_.find(character);
        return found == glyphs_.end() ? nullptr : &found->second;
    }

    double kerning(char32_t first, char32_t second) const override {
        const auto found = kernings_.find(pairOf(first, second));
        return found == kernings_.end() ? 0 : found->second;
    }

private:
    // The first character takes the upper 32 bits and the second the lower, so the two orders of a
    // pair have different keys.
    static std::uint64_t pairOf(char32_t first, char32_t second) { return std::uint64_t{first} << 32U | second; }

    void read(const Record& record, const std::filesystem::path& file) {
        if (record.is("info")) {
            // The sign is dropped: a size of -32 counts as 32.
            size_ = std::abs(record.number(" size="));
        } else if (record.is("common")) {
            lineHeight_ = record.number(" lineHeight=");
        } else if (record.is("page")) {
            // The path is relative to the descriptor's folder. A page id that comes again keeps
            // its first texture and loads nothing.
            pages_.try_emplace(record.number(" id="), file.parent_path() / record.text(" file="));
        } else if (record.is("char")) {
            // Lines are handled in order, so a page must be listed before the characters on it.
            const auto page = pages_.find(record.number(" page="));
            if (page == pages_.end()) throw Error(fmt::format("{} lacks a page that it uses", file.string()));
            glyphs_[record.character(" id=")] = readGlyph(record, page->second);
        } else if (record.is("kerning")) {
            kernings_[pairOf(record.character(" first="), record.character(" second="))] = record.number(" amount=");
        }
    }

    static Glyph readGlyph(const Record& record, const Texture& page) {
        const Bounds box{0, 0, record.number(" width="), record.number(" height=")};
        // Turns page pixels into shares of the texture: x = 64 on a page 256 wide becomes 0.25.
        const Transform toShares{.a = 1 / page.pixelSize().width, .d = 1 / page.pixelSize().height};
        // A glyph without area, such as a blank, has no texture but keeps its advance, so it still
        // moves the pen.
        return {.texture = box.isEmpty() ? nullptr : &page,
                .box = box.movedBy({record.number(" xoffset="), record.number(" yoffset=")}),
                .uv = toShares.apply(box.movedBy({record.number(" x="), record.number(" y=")})),
                .advance = record.number(" xadvance=")};
    }

    double size_ = 0;
    double lineHeight_ = 0;
    // Must stay a container that never moves its elements: glyphs keep pointers to these textures
    // while further pages are added.
    std::map<double, Texture> pages_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, double> kernings_;
};

}  // namespace

std::shared_ptr<Font> Font::loadBitmap(const std::filesystem::path& file) {
    const auto descriptor = readFile(file);
    if (!descriptor) throw Error(fmt::format("cannot read the font {}", file.string()));
    auto font = std::make_shared<BitmapFont>(*descriptor, file);
    return font->isEmpty() ? nullptr : font;
}

}  // namespace engine
