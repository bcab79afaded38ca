/*
 * Bakes bitmap fonts, a text descriptor with one page of glyphs, from a JSON recipe. `fontJobs`
 * only reads the recipe and lists jobs with their inputs and outputs; the drawing happens later,
 * when a job's `run` calls `bakeFont`. That collects glyphs from an outline font and from
 * pictures, packs them on the page and writes their places, offsets and kerning into the
 * descriptor. FreeType renders the outlines, HarfBuzz supplies the kerning, and both work on the
 * same face.
 */
#include "bake/Fonts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <hb-ft.h>
#include <nlohmann/json.hpp>

#include "bake/Drawing.hpp"
#include "bake/Packing.hpp"

namespace bake {

namespace {

constexpr int kMaxPageSide = 2048;
/// Wide enough that neighbours stay apart when the page is shrunk for small text.
constexpr int kGlyphMargin = 8;
// FreeType gives advances in 1/64 pixel, and the shaper made from its face uses the same unit.
constexpr double kSubpixels = 64;
// Glyphs differ from this only in alpha, so smoothed edges stay white when the page is scaled or
// tinted.
constexpr Pixel kClearWhite{255, 255, 255, 0};

/// All lengths are pixels.
struct Recipe {
    std::string name;
    Path face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    std::u32string characters;
    /// Characters drawn from a picture, whose top is the top of the line.
    std::map<char32_t, Path> pictures;
};

// The offset runs from the pen's place at the top of the line to the image's top left corner; the
// advance moves the pen on.
struct Glyph {
    char32_t code = 0;
    Image image;
    Position offset;
    int advance = 0;
};

// Rounds to nearest: 650 subpixels are 10.16 and become 10, while 672 are 10.5 and become 11.
int toPixels(double subpixels) {
    return static_cast<int>(std::lround(subpixels / kSubpixels));
}

/// An outline font at one size.
class Typeface {
public:
    Typeface(Path file, int size) : file_(std::move(file)) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw SourceError(file_, "FreeType did not start");
        library_.reset(library);
        if (FT_New_Face(library, file_.c_str(), 0, &face_) != 0) throw SourceError(file_, "is not a font");
        FT_Set_Pixel_Sizes(face_, 0, size);
        // The shaper takes its scale from the face when it is made, so the size must be set
        // before.
        shaper_.reset(hb_ft_font_create_referenced(face_));
    }

    Glyph glyph(char32_t code, int base) const {
        // Index 0 stands for a missing character. Without this check FreeType would render the
        // font's placeholder shape instead of failing.
        if (FT_Get_Char_Index(face_, code) == 0 ||
            FT_Load_Char(face_, code, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
            throw SourceError(file_, fmt::format("has no character U+{:04X}", static_cast<unsigned>(code)));
        }
        const FT_GlyphSlotRec& slot = *face_->glyph;
        Image image({static_cast<int>(slot.bitmap.width), static_cast<int>(slot.bitmap.rows)}, kClearWhite);
        for (int y = 0; y < image.size().height; ++y) {
            for (int x = 0; x < image.size().width; ++x) {
                image.at(x, y).alpha = slot.bitmap.buffer[y * slot.bitmap.pitch + x];
            }
        }
        // `bitmap_top` counts upwards from the baseline and the offset downwards from the top of
        // the line: with a base of 30, a glyph reaching 22 above the baseline starts at 8.
        return {code,
                std::move(image),
                {slot.bitmap_left, base - slot.bitmap_top},
                toPixels(static_cast<double>(slot.advance.x))};
    }

    /// Asks the shaper, because FreeType does not read the kerning tables of OpenType fonts.
    int kerning(char32_t first, char32_t second) const {
        // Shapes the two characters together and compares the first one's advance with its plain
        // advance: 600 against 664 subpixels is -64, a kerning of -1 pixel. A pair that merges
        // into one glyph has no such difference to measure and counts as 0.
        const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
        const std::array<hb_codepoint_t, 2> pair{first, second};
        hb_buffer_add_codepoints(buffer.get(), pair.data(), 2, 0, 2);
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(shaper_.get(), buffer.get(), nullptr, 0);
        const bool isLigature = hb_buffer_get_length(buffer.get()) != 2;
        if (isLigature) return 0;
        const hb_codepoint_t glyph = hb_buffer_get_glyph_infos(buffer.get(), nullptr)->codepoint;
        return toPixels(hb_buffer_get_glyph_positions(buffer.get(), nullptr)->x_advance -
                        hb_font_get_glyph_h_advance(shaper_.get(), glyph));
    }

private:
    Path file_;
    // Destroyed after `shaper_`, which holds a reference to the face. Closing the library also
    // frees the face, so `face_` needs no release of its own.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_{nullptr, FT_Done_FreeType};
    FT_Face face_ = nullptr;
    std::unique_ptr<hb_font_t, decltype(&hb_font_destroy)> shaper_{nullptr, hb_font_destroy};
};

/// Only the picture's shape counts, since texts are tinted.
Glyph pictureGlyph(char32_t code, const Path& file) {
    const Image picture = Drawing::load(file).render(1);
    Image image(picture.size(), kClearWhite);
    for (int y = 0; y < image.size().height; ++y) {
        for (int x = 0; x < image.size().width; ++x) {
            image.at(x, y).alpha = picture.at(x, y).alpha;
        }
    }
    // The empty offset puts the picture at the top of the line, and its width is also its advance.
    return {code, std::move(image), {}, picture.size().width};
}

std::vector<Glyph> glyphsOf(const Recipe& recipe, const Typeface& typeface) {
    std::vector<Glyph> glyphs;
    for (const char32_t code : recipe.characters) {
        glyphs.push_back(typeface.glyph(code, recipe.base));
    }
    for (const auto& [code, file] : recipe.pictures) {
        glyphs.push_back(pictureGlyph(code, file));
    }
    std::ranges::sort(glyphs, {}, &Glyph::code);
    return glyphs;
}

// Tries each ordered pair, since "AV" and "VA" may differ; the work grows with the square of the
// character count. Pictures are not among `characters` and so get no kerning. The count stands
// before the lines, so it is taken from their line breaks once they are complete.
std::string kerningLines(const Recipe& recipe, const Typeface& typeface) {
    std::string lines;
    for (const char32_t first : recipe.characters) {
        for (const char32_t second : recipe.characters) {
            const int amount = typeface.kerning(first, second);
            if (amount == 0) continue;
            lines += fmt::format("kerning first={} second={} amount={}\n", static_cast<unsigned>(first),
                                 static_cast<unsigned>(second), amount);
        }
    }
    return fmt::format("kernings count={}\n{}", std::ranges::count(lines, '\n'), lines);
}

void bakeFont(const Recipe& recipe, const Path& descriptorFile, const Path& pageFile) {
    const Typeface typeface(recipe.face, recipe.size);
    const std::vector<Glyph> glyphs = glyphsOf(recipe, typeface);
    // Sizes, corners and glyphs share one index from here on, so the glyphs must keep their order
    // after packing.
    std::vector<Size> sizes(glyphs.size());
    std::ranges::transform(glyphs, sizes.begin(), [](const Glyph& glyph) { return glyph.image.size(); });
    const auto packing = pack(sizes, kGlyphMargin, kMaxPageSide);
    if (!packing) throw std::runtime_error("the glyphs do not fit on one page");

    // A multiple of the margin halves cleanly.
    const auto padded = [](int side) { return (side + kGlyphMargin - 1) / kGlyphMargin * kGlyphMargin; };
    // A width of 130 becomes (130 + 7) / 8 * 8 = 136. The largest side, 2048, is itself a multiple
    // of 8, so padding cannot exceed it.
    Image page({padded(packing->page.width), padded(packing->page.height)}, kClearWhite);
    std::string text = fmt::format(
        "info face=\"{}\" size={} bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=0,0\n"
        "common lineHeight={} base={} scaleW={} scaleH={} pages=1 packed=0\npage id=0 file=\"{}\"\nchars count={}\n",
        recipe.name, recipe.size, recipe.lineHeight, recipe.base, page.size().width, page.size().height,
        pageFile.filename().string(), glyphs.size());
    for (std::size_t index = 0; index < glyphs.size(); ++index) {
        const Glyph& glyph = glyphs[index];
        const Position corner = packing->corners[index];
        page.paste(glyph.image, corner);
        text +=
            fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={} page=0 chnl=15\n",
                        static_cast<unsigned>(glyph.code), corner.x, corner.y, sizes[index].width, sizes[index].height,
                        glyph.offset.x, glyph.offset.y, glyph.advance);
    }
    page.save(pageFile);
    writeFile(descriptorFile, text + kerningLines(recipe, typeface));
}

// Borrows the path type's conversion to code points, so that one element is one character however
// many bytes it took.
std::u32string decodeUtf8(const std::string& text) {
    return Path(text).u32string();
}

Job bitmapFontJob(const nlohmann::json& font, const Path& recipeFile, const Path& resources) {
    Recipe recipe{.name = font.at("name"),
                  .face = font.at("face").get<std::string>(),
                  .size = font.at("size"),
                  .lineHeight = font.at("lineHeight"),
                  .base = font.at("base"),
                  .characters = decodeUtf8(font.at("beyondAscii"))};
    // Adds printable ASCII, 95 characters, to those of the recipe. The recipe should list only
    // others, since a repeated character would get a second glyph.
    for (char32_t code = ' '; code <= '~'; ++code) {
        recipe.characters += code;
    }
    const Path descriptor = resources / (recipe.name + ".fnt");
    const Path page = resources / (recipe.name + ".png");
    Job job{.source = recipeFile, .inputs = {recipeFile, recipe.face}, .outputs = {descriptor, page}};
    for (const auto& [character, name] : font.at("pictures").items()) {
        // Picture names are relative to the recipe's folder, while the face's path is used as it
        // stands. Listing the pictures as inputs ties the job to them as well as to the recipe and
        // the face.
        job.inputs.push_back(recipeFile.parent_path() / name.get<std::string>());
        recipe.pictures[decodeUtf8(character).at(0)] = job.inputs.back();
    }
    // Captures copies, because the job runs after these locals are gone.
    job.run = [recipe, descriptor, page] { bakeFont(recipe, descriptor, page); };
    return job;
}

}  // namespace

// Without a recipe there is nothing to do, which is no error. A malformed recipe or a missing
// field is reported with the recipe's name before any job runs.
Jobs fontJobs(const Path& recipeFile, const Path& resources) {
    if (!exists(recipeFile)) return {};
    try {
        const auto recipe = nlohmann::json::parse(readFile(recipeFile));
        Jobs jobs{bitmapFontJob(recipe.at("bitmapFont"), recipeFile, resources)};
        for (const auto& name : recipe.at("systemFonts")) {
            const Path file = name.get<std::string>();
            jobs.push_back(copyJob(file, resources / "fonts" / file.filename()));
        }
        return jobs;
    } catch (const nlohmann::json::exception& error) {
        throw SourceError(recipeFile, error.what());
    }
}

}  // namespace bake
