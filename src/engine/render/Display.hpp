/// How content units map to the pixels of the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.hpp"

namespace engine {

enum class ScaleMode {
    /// The content area is scaled uniformly and centred; the margins beside it are drawn and take touches.
    Letterbox,
    /// The content area fills the screen.
    ZoomStretch,
};

/// Image files with this suffix are used from `minimumScale` pixels per content unit.
struct ImageVariant {
    std::string suffix;
    double minimumScale = 1;
    double factor = 1;
};

struct DisplayConfig {
    Size content{320, 480};
    ScaleMode scale = ScaleMode::Letterbox;
    std::vector<ImageVariant> imageVariants;
};

class Display {
public:
    Display(DisplayConfig config, Size pixels);

    const DisplayConfig& config() const { return config_; }
    Size pixelSize() const { return pixels_; }
    Size contentSize() const { return config_.content; }
    /// The whole screen in content coordinates, margins included.
    Bounds visibleBounds() const;

    const Transform& contentToPixels() const { return toPixels_; }
    /// Content units per pixel.
    double contentScaleX() const { return 1 / toPixels_.a; }
    double contentScaleY() const { return 1 / toPixels_.d; }

    /// The variants that this screen is dense enough for, best first.
    std::vector<ImageVariant> usableVariants() const;

private:
    DisplayConfig config_;
    Size pixels_;
    Transform toPixels_;
};

}  // namespace engine
