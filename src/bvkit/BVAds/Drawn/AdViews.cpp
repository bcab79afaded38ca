/*
 * Helpers that build the common pieces of ads drawn in the scene: text, a test badge, a close
 * button and a touch barrier, plus the step out to the browser. The functions that make nodes
 * return them detached, and the caller inserts them into its own group. Taps and releases come
 * back through the callbacks handed in.
 */
#include "bvkit/BVAds/Drawn/AdViews.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/LegacyButton.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/System.hpp"
#include "engine/scene/Shapes.hpp"

namespace bvkit {

std::string closeImageFile(const BVCore& core) {
    // Nothing is put between the two parts, so a folder that is not empty has to end with its
    // separator.
    return core.config.libAssetsFolder + "BVClose_button.png";
}

// Both handlers return true to claim the event, so that it does not go on to what lies behind the
// node. `onRelease` runs when a touch ends, not in its other phases, and can be left out for a
// plain backdrop.
void swallowTouches(engine::Node& node, Callback onRelease) {
    node.onTap.add([](const engine::TapEvent&) { return true; });
    node.onTouch.add([onRelease = std::move(onRelease)](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::Ended) engine::call(onRelease);
        return true;
    });
}

Ref<engine::Text> makeAdText(BVCore& core, std::string text, Point position, double size, const Color& color,
                             double width) {
    return std::make_shared<engine::Text>(core.runtime.assets(),
                                          engine::TextOptions{.text = std::move(text),
                                                              .position = position,
                                                              .width = width,
                                                              .font = std::string(engine::kSystemFontBold),
                                                              .fontSize = size,
                                                              .align = engine::Align::Center,
                                                              .color = color});
}

Ref<engine::Group> makeTestBadge(BVCore& core, Point position) {
    auto badge = std::make_shared<engine::Group>();
    badge->setPosition(position);
    // The children sit around the group's origin, so moving the group moves the badge as one. The
    // text goes in after the rectangle, to lie on top of it.
    badge->add<engine::Rect>(Point{}, Size{64, 20}, kAdYellow, 5);
    badge->insert(makeAdText(core, "TEST AD", {}, 12, kAdDarkGrey));
    return badge;
}

// The position is the button's centre, half its size in from the top right corner: with the right
// edge at 320 and the top at 0 it is (298, 22), and the button touches both edges. Both states use
// the same image, so the lower alpha alone shows a press.
Ref<engine::Node> makeCloseButton(BVCore& core, Callback onRelease) {
    constexpr Size kSize{44, 44};
    return std::make_shared<LegacyButton>(
        core, LegacyButtonOptions{
                  .defaultSrc = closeImageFile(core),
                  .defaultSize = kSize,
                  .overSrc = closeImageFile(core),
                  .overSize = kSize,
                  .overAlpha = 0.6,
                  .onPress = [](const TouchEvent&) { return true; },
                  .onRelease =
                      [onRelease = std::move(onRelease)](const TouchEvent&) {
                          engine::call(onRelease);
                          return true;
                      },
                  .position = {core.screen.screenRight - kSize.width / 2, core.screen.screenTop + kSize.height / 2}});
}

void openInBrowser(BVCore& core, const std::string& address) {
    // An ad without an address is let through here, so callers need not check for an empty one.
    if (!address.empty()) core.runtime.device().get<engine::System>().openUrl(address);
}

}  // namespace bvkit
