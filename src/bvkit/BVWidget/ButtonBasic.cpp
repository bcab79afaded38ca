/*
 * Turns one drawable into a push button by building a pressed and a released look that recolour
 * and rescale it, and stores them in config for the touch core to call.
 */
#include "bvkit/BVWidget/ButtonBasic.hpp"

#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

constexpr engine::Color kPressedColor = engine::Color::gray(0.75);
constexpr double kPressedScale = 0.9;

// The look sets absolute values, so a release gives white and scale 1 by default, not what the
// contents had before. The callback shares ownership of the contents.
TouchCallback lookOf(const engine::Ref<engine::Drawable>& contents, const ButtonBasicConfig::Look& look,
                     const engine::Color& defaultColor, double defaultScale) {
    const engine::Color color = look.color.value_or(defaultColor);
    const engine::Point scale = look.scale.value_or(engine::Point{defaultScale, defaultScale});
    return [contents, color, scale](engine::Group&, const engine::TouchEvent&) {
        contents->setFillColor(color);
        contents->setXScale(scale.x);
        contents->setYScale(scale.y);
    };
}

}  // namespace

ButtonBaseBasic::ButtonBaseBasic(const ButtonBasicConfig& options) {
    engine::require(options.contents != nullptr, "ERROR : BVWidget.ButtonBaseBasic : contents are missing");
    const auto contents = insert(options.contents);
    // The size is taken once, before a look changes the scale, so the touch area does not shrink
    // with the pressed contents.
    config = {
        .size = {options.width.value_or(contents->contentWidth()), options.height.value_or(contents->contentHeight())},
        .graphics = {.pressed = lookOf(contents, options.pressedParams, kPressedColor, kPressedScale),
                     .released = lookOf(contents, options.releasedParams, engine::kWhite, 1)},
        .action = pushActions(options.onPress, options.onRelease, options.onEvent)};
}

}  // namespace bvkit
