/*
 * Frees SDL's surfaces and copies them into bitmaps, converting other pixel formats first.
 */
#include "engine/render/Surface.hpp"

#include <cstring>

#include <SDL.h>

#include "engine/core/Error.hpp"

namespace engine {

void FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Bitmap toBitmap(SDL_Surface& surface) {
    // The converted copy has the right format, so this recurses once at most.
    if (surface.format->format != SDL_PIXELFORMAT_RGBA32) {
        const Surface converted(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) throw Error(SDL_GetError());
        return toBitmap(*converted);
    }
    Bitmap bitmap(surface.w, surface.h);
    const auto* row = static_cast<const char*>(surface.pixels);
    // SDL may pad its rows, hence the pitch; a bitmap without width has no pixel to point at.
    for (int y = 0; y < bitmap.height && bitmap.width > 0; ++y, row += surface.pitch) {
        std::memcpy(&bitmap.at(0, y), row, static_cast<std::size_t>(bitmap.width) * kBytesPerPixel);
    }
    return bitmap;
}

}  // namespace engine
