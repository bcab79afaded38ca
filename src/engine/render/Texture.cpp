/*
 * Keeps a picture either as the path of a PNG file, decoded afresh at each request for its pixels,
 * or as a bitmap in memory. An empty path marks the second kind.
 */
#include "engine/render/Texture.hpp"

#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace engine {
namespace {

/// The size that a PNG file's header gives.
std::optional<Size> pngSize(const std::filesystem::path& file) {
    std::array<char, 24> header{};
    if (!std::ifstream(file, std::ios::binary).read(header.data(), header.size())) return std::nullopt;
    const std::string_view bytes(header.data(), header.size());
    if (!bytes.starts_with("\x89PNG") || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    // PNG stores numbers with the highest byte first: 0, 0, 4, 0 gives 1024. The cast keeps bytes
    // above 127 from counting as negative.
    const auto numberAt = [bytes](std::size_t offset) {
        double number = 0;
        for (const char byte : bytes.substr(offset, 4))
            number = number * 256 + static_cast<unsigned char>(byte);
        return number;
    };
    return Size{numberAt(16), numberAt(20)};
}

Size sizeOf(const Bitmap& bitmap) {
    return {static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
}

}  // namespace

Texture::Texture(std::filesystem::path file, double density) : density_(density) {
    if (const auto size = pngSize(file)) {
        pixelSize_ = *size;
        file_ = std::move(file);
    } else {
        // Without a PNG header the size is known only after decoding, so the bitmap is kept.
        bitmap_ = Bitmap::load(file);
        pixelSize_ = sizeOf(bitmap_);
    }
}

Texture::Texture(Bitmap bitmap, double density)
    : bitmap_(std::move(bitmap)), pixelSize_(sizeOf(bitmap_)), density_(density) {}

Bitmap Texture::pixels() const {
    return file_.empty() ? bitmap_ : Bitmap::load(file_);
}

void Texture::paste(const Bitmap& source, int x, int y) {
    bitmap_.paste(source, x, y);
    // Tells a renderer that its upload is out of date.
    ++revision_;
}

}  // namespace engine
