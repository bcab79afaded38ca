/*
 * Moves pictures between image files and an array of RGBA pixels, with an SDL surface as the step
 * between on the way in and on the way out. Pasting and halving work on the array through `at`,
 * which takes its coordinates unchecked, so the loops there clamp them first.
 */
#include "engine/render/Bitmap.hpp"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/render/Surface.hpp"

namespace engine {

Bitmap::Bitmap(int width, int height, Pixel fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

Bitmap Bitmap::load(const std::filesystem::path& file) {
    const Surface surface(IMG_Load(file.c_str()));
    if (!surface) throw Error(fmt::format("cannot read the image {}: {}", file.string(), IMG_GetError()));
    return toBitmap(*surface);
}

void Bitmap::savePng(const std::filesystem::path& file) const {
    // SDL asks for writable pixels although it only reads them.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(pixels.data()), width, height, 32,
                                                             width * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32));
    SDL_RWops* output = surface ? SDL_RWFromFile(file.c_str(), "wb") : nullptr;
    // Most of a small picture reaches the disk only when the file is closed, so that is where a full disk shows.
    const bool written = output && IMG_SavePNG_RW(surface.get(), output, 0) == 0;
    // The 0 passed to the PNG writer leaves the stream open, so it is closed here, also after a
    // failed write. Either failure leads to the same error.
    const bool closed = output && SDL_RWclose(output) == 0;
    if (!written || !closed) throw Error(fmt::format("cannot write {}: {}", file.string(), IMG_GetError()));
}

void Bitmap::paste(const Bitmap& source, int x, int y) {
    for (int row = std::max(0, -y); row < std::min(source.height, height - y); ++row) {
        // The start skips what lies left of the target and the end what lies right of it. A source
        // 4 wide at x = -1 gives its columns 1 to 3 to columns 0 to 2; beside the target the loop
        // runs zero times.
        for (int column = std::max(0, -x); column < std::min(source.width, width - x); ++column) {
            at(x + column, y + row) = source.at(column, row);
        }
    }
}

Bitmap Bitmap::halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            // An odd last column or row stands in for its missing neighbour. A width of 5 gives 3
            // columns, the last averaged from column 4 taken twice.
            const int right = std::min(x + 1, width - 1);
            const int below = std::min(y + 1, height - 1);
            const Pixel a = at(x, y), b = at(right, y), c = at(x, below), d = at(right, below);
            const auto mean = [&](std::uint8_t Pixel::*part) {
                // Adding 2 rounds to the nearest value instead of down: 0, 0, 1 and 1 give (2 + 2)
                // / 4 = 1.
                return static_cast<std::uint8_t>((a.*part + b.*part + c.*part + d.*part + 2) / 4);
            };
            half.at(x / 2, y / 2) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

}  // namespace engine
