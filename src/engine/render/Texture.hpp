/// A picture that can be drawn. A file is decoded only when a renderer first needs it, so a headless game never pays.
#pragma once

#include <filesystem>

#include "engine/core/Geometry.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

class Texture {
public:
    /// `density` is pixels per content unit. Throws when the file is no image.
    explicit Texture(std::filesystem::path file, double density = 1);
    explicit Texture(Bitmap bitmap, double density = 1);

    /// In content units.
    Size size() const { return {pixelSize_.width / density_, pixelSize_.height / density_}; }
    Size pixelSize() const { return pixelSize_; }

    Bitmap pixels() const;
    /// Changes a texture that was made from a bitmap.
    void paste(const Bitmap& source, int x, int y);

    /// Rises with each change.
    int revision() const { return revision_; }
    const Lifetime& lifetime() const { return lifetime_; }

private:
    std::filesystem::path file_;
    Bitmap bitmap_;
    Size pixelSize_;
    double density_;
    int revision_ = 0;
    Lifetime lifetime_;
};

}  // namespace engine
