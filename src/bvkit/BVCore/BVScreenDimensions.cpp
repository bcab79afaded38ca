#include "bvkit/BVCore/BVScreenDimensions.hpp"

namespace bvkit {

BVScreenDimensions BVScreenDimensions::of(const engine::Bounds& visible, std::string_view deviceModel) {
    // This one model draws a bar of its own over the bottom of the screen.
    const double systemBar = deviceModel == "Kindle Fire" ? 10 : 0;
    return {.centerX = visible.center().x,
            .centerY = visible.center().y - systemBar / 2,
            .screenX = visible.xMin,
            .screenY = visible.yMin,
            .screenWidth = visible.width(),
            .screenHeight = visible.height() - systemBar,
            .screenLeft = visible.xMin,
            .screenTop = visible.yMin,
            .screenRight = visible.xMax,
            .screenBottom = visible.yMax - systemBar,
            .contentWidth = visible.width(),
            .contentHeight = visible.height()};
}

}  // namespace bvkit
