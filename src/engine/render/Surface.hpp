/// SDL's pictures in memory, for the source files of this folder.
#pragma once

#include <memory>

#include "engine/render/Bitmap.hpp"

struct SDL_Surface;

namespace engine {

inline constexpr int kBytesPerPixel = sizeof(Pixel);

struct FreeSurface {
    void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

Bitmap toBitmap(SDL_Surface& surface);

}  // namespace engine
