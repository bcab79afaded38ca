/*
 * Finds and loads images, sheets and fonts, and shares what is loaded already. An image request
 * picks a variant for the display and then goes through `texture`, whose cache holds textures
 * weakly, so they go with their last user. Sheets and the two built-in faces are held strongly.
 */
#include "engine/render/Assets.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Error.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/ImageSheet.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

struct Variant {
    std::string file;
    double density;
};

/// Falls back to the base file, whether or not that exists.
Variant bestVariant(const Files& files, const Display& display, std::string_view file, Directory directory) {
    const std::string extension = std::filesystem::path(file).extension().string();
    const std::string_view stem = file.substr(0, file.size() - extension.size());
    for (const ImageVariant& variant : display.usableVariants()) {
        std::string name = fmt::format("{}{}{}", stem, variant.suffix, extension);
        if (files.exists(name, directory)) return {std::move(name), variant.factor};
    }
    return {std::string(file), 1};
}

// "hero.png" gives "hero.json". It starts from the base name, so all variants of an image share
// one descriptor.
std::string descriptorOf(std::string_view imageFile) {
    return std::filesystem::path(imageFile).replace_extension(".json").string();
}

bool namesBoldFace(std::string_view name) {
    // Takes an unsigned char, because `std::tolower` is undefined for negative values other than
    // EOF.
    const auto lower = [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); };
    return !std::ranges::search(name, std::string_view("bold"), {}, lower).empty();
}

}  // namespace

bool Assets::hasImage(std::string_view file, Directory directory) const {
    // A variant alone is enough, even where the base file does not exist.
    return files_.exists(bestVariant(files_, display_, file, directory).file, directory);
}

ImageFile Assets::image(std::string_view file, Directory directory) {
    const Variant variant = bestVariant(files_, display_, file, directory);
    // The result carries the name that was asked for, not that of the variant.
    return {std::string(file), texture(variant.file, directory, variant.density)};
}

std::shared_ptr<const Texture> Assets::baseTexture(std::string_view file, Directory directory) {
    return texture(file, directory, 1);
}

std::shared_ptr<const ImageSheet> Assets::sheet(std::string_view imageFile) {
    if (const auto known = sheets_.find(imageFile); known != sheets_.end()) return known->second;
    const std::string descriptorFile = descriptorOf(imageFile);
    const auto descriptor = parseJson(files_.read(descriptorFile, Directory::Resources).value_or(""));
    if (!descriptor) throw Error(fmt::format("cannot read the sheet descriptor {}", descriptorFile));
    // The texture may be a denser variant, as it comes through `image`. The sheet is stored only
    // after it has loaded, so a failure is not remembered and the next call tries again.
    auto loaded = std::make_shared<const ImageSheet>(std::string(imageFile), image(imageFile).texture, *descriptor);
    return sheets_.emplace(imageFile, std::move(loaded)).first->second;
}

bool Assets::hasSheetDescriptor(std::string_view imageFile) const {
    return files_.exists(descriptorOf(imageFile), Directory::Resources);
}

std::shared_ptr<const Font> Assets::font(std::string_view name) {
    // The hook goes first and is asked on each call; its fonts are not kept here. A null from it
    // leads to the built-in faces.
    if (auto hooked = fontHook_ ? fontHook_(name) : nullptr) return hooked;
    const bool bold = namesBoldFace(name);
    // A reference to the member, so the load below fills the cache. Names without "bold" in them,
    // in any case, share the regular face.
    std::shared_ptr<const Font>& face = bold ? bold_ : regular_;
    const char* file = bold ? "fonts/Lato-Bold.ttf" : "fonts/Lato-Regular.ttf";
    if (!face) face = Font::loadOutline(files_.path(file, Directory::Resources));
    return face;
}

// Not cached: each call loads the font again.
std::shared_ptr<const Font> Assets::loadBitmapFont(std::string_view file) const {
    return Font::loadBitmap(files_.path(file, Directory::Resources));
}

double Assets::textureMemory() const {
    double bytes = 0;
    // Counts only cached textures that are still in use. Those from outside the resources never
    // enter this map and are not counted.
    for (const auto& [name, known] : textures_) {
        const auto texture = known.lock();
        if (texture) bytes += texture->pixelSize().width * texture->pixelSize().height * sizeof(Pixel);
    }
    return bytes;
}

std::shared_ptr<const Texture> Assets::texture(std::string_view file, Directory directory, double density) {
    // Any other file may be damaged, replaced or deleted before it is first drawn.
    if (directory != Directory::Resources) {
        return std::make_shared<const Texture>(Bitmap::load(files_.path(file, directory)), density);
    }
    // The directory need not be in the key, since only resources get this far. The density must
    // be, because one file can be asked for both as a variant and, through `baseTexture`, at a
    // density of 1.
    std::weak_ptr<const Texture>& known = textures_[{std::string(file), density}];
    auto texture = known.lock();
    // The local pointer is assigned first and keeps the new texture alive, as the weak entry alone
    // would not.
    if (!texture) known = texture = std::make_shared<const Texture>(files_.path(file, directory), density);
    return texture;
}

}  // namespace engine
