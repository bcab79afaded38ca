/// The visible screen in content coordinates, measured once at start-up.
#pragma once

#include <string_view>

#include "engine/core/Geometry.hpp"

namespace bvkit {

struct BVScreenDimensions {
    double centerX = 0;
    double centerY = 0;
    /// The screen's origin: negative when the screen reaches beyond the content area.
    double screenX = 0;
    double screenY = 0;
    double screenWidth = 0;
    double screenHeight = 0;
    double screenLeft = 0;
    double screenTop = 0;
    double screenRight = 0;
    double screenBottom = 0;
    /// What the library takes as the display's content size: the visible size, with no allowance for a system bar.
    double contentWidth = 0;
    double contentHeight = 0;

    static BVScreenDimensions of(const engine::Bounds& visible, std::string_view deviceModel);

    engine::Point center() const { return {centerX, centerY}; }
    engine::Size size() const { return {screenWidth, screenHeight}; }
    engine::Bounds bounds() const { return {screenLeft, screenTop, screenRight, screenBottom}; }
};

}  // namespace bvkit
