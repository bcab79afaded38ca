/*
 * Holds pixels row by row in one vector and moves them between memory and PNG files through
 * libpng's simplified API. Loading and saving both use four bytes per pixel, which is how Pixel
 * lays them out, so the vector serves as libpng's buffer directly. A libpng failure becomes a
 * SourceError naming the file.
 */
#include "bake/Image.hpp"

#include <algorithm>
#include <cstddef>

#include <png.h>

namespace bake {

namespace {

/// The most opaque of a pixel and the eight around it.
Pixel strongestAround(const Image& image, int x, int y) {
    // Starts with alpha 0, so a pixel with nothing visible around it gets transparent black. On a
    // tie the first in row order wins.
    Pixel strongest;
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, image.size().height - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, image.size().width - 1); ++column) {
            if (image.at(column, row).alpha > strongest.alpha) strongest = image.at(column, row);
        }
    }
    return strongest;
}

}  // namespace

Image::Image(Size size, Pixel fill) : size_(size), pixels_(static_cast<std::size_t>(size.width) * size.height, fill) {}

Image Image::load(const Path& png) {
    png_image header{.version = PNG_IMAGE_VERSION};
    if (png_image_begin_read_from_file(&header, png.c_str()) == 0) throw SourceError(png, header.message);
    // Set between the two reads, so that libpng converts whatever the file holds to RGBA.
    header.format = PNG_FORMAT_RGBA;
    Image image({static_cast<int>(header.width), static_cast<int>(header.height)});
    if (png_image_finish_read(&header, nullptr, image.pixels_.data(), 0, nullptr) == 0) {
        throw SourceError(png, header.message);
    }
    return image;
}

void Image::save(const Path& png) const {
    png_image header{.version = PNG_IMAGE_VERSION,
                     .width = static_cast<png_uint_32>(size_.width),
                     .height = static_cast<png_uint_32>(size_.height),
                     .format = PNG_FORMAT_RGBA,
                     .flags = PNG_IMAGE_FLAG_FAST};
    if (png_image_write_to_file(&header, png.c_str(), 0, pixels_.data(), 0, nullptr) == 0) {
        throw SourceError(png, header.message);
    }
}

void Image::paste(const Image& image, Position corner, int extrusion) {
    const auto [width, height] = image.size();
    // Clamping repeats the border: with an extrusion of 2, column -1 reads column 0. The target
    // needs room for the extrusion, since `at` checks no bounds.
    for (int y = -extrusion; y < height + extrusion; ++y) {
        for (int x = -extrusion; x < width + extrusion; ++x) {
            at(corner.x + x, corner.y + y) = image.at(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
        }
    }
}

void Image::spreadColorUnderTransparency() {
    for (int y = 0; y < size_.height; ++y) {
        for (int x = 0; x < size_.width; ++x) {
            if (at(x, y).alpha != 0) continue;
            const Pixel neighbour = strongestAround(*this, x, y);
            // Alpha stays 0, so a recoloured pixel never counts as visible to the next one.
            at(x, y) = {neighbour.red, neighbour.green, neighbour.blue, 0};
        }
    }
}

}  // namespace bake
