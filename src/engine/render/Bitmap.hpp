/// Pixels in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    /// Row by row from the top.
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int width, int height, Pixel fill = {});

    /// Throws an `Error` that names the file.
    static Bitmap load(const std::filesystem::path& file);
    void savePng(const std::filesystem::path& file) const;

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// Copies `source` in with its top left corner at (x, y); what does not fit is left out.
    void paste(const Bitmap& source, int x, int y);
    /// Half as wide and high, each pixel the mean of four.
    Bitmap halved() const;
};

}  // namespace engine
