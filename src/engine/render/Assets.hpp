/// Loads textures, sheets and fonts by name, each once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Files.hpp"

namespace engine {

class Display;
class Font;
class ImageSheet;
class Texture;

inline constexpr std::string_view kSystemFont = "system";
inline constexpr std::string_view kSystemFontBold = "system-bold";

/// An image file as it was asked for, with the texture of the variant that suits the screen.
struct ImageFile {
    std::string name;
    std::shared_ptr<const Texture> texture;
};

/// What is missing or malformed throws an `Error` that names the file.
class Assets {
public:
    using FontHook = std::function<std::shared_ptr<const Font>(std::string_view name)>;

    Assets(const Files& files, const Display& display) : files_(files), display_(display) {}

    bool hasImage(std::string_view file, Directory directory = Directory::Resources) const;
    ImageFile image(std::string_view file, Directory directory = Directory::Resources);
    /// The file itself, never a variant, at one pixel per content unit: for masks.
    std::shared_ptr<const Texture> baseTexture(std::string_view file, Directory directory = Directory::Resources);

    /// `imageFile` is "assets/General/General-sheet.png"; the descriptor is the ".json" file beside it.
    std::shared_ptr<const ImageSheet> sheet(std::string_view imageFile);
    bool hasSheetDescriptor(std::string_view imageFile) const;

    /// What the hook gives for the name, else the system font: its bold face when the name holds "bold".
    std::shared_ptr<const Font> font(std::string_view name = kSystemFont);
    /// A ".fnt" file among the resources; null when it lists no characters.
    std::shared_ptr<const Font> loadBitmapFont(std::string_view file) const;
    void setFontHook(FontHook hook) { fontHook_ = std::move(hook); }

    /// The bytes that the resource images in use take once they are decoded.
    double textureMemory() const;

private:
    std::shared_ptr<const Texture> texture(std::string_view file, Directory directory, double density);

    const Files& files_;
    const Display& display_;
    FontHook fontHook_;
    std::map<std::pair<std::string, double>, std::weak_ptr<const Texture>> textures_;
    std::map<std::string, std::shared_ptr<const ImageSheet>, std::less<>> sheets_;
    std::shared_ptr<const Font> regular_;
    std::shared_ptr<const Font> bold_;
};

}  // namespace engine
