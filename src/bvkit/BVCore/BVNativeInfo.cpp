/*
 * Answers questions about the device with the help of an optional plug-in. The plug-in is looked
 * up once, at construction, and its pointer may stay null afterwards, so the methods that use it
 * test it and have another answer ready. Size and point conversion share one scale, which depends
 * on the platform and the display.
 */
#include "bvkit/BVCore/BVNativeInfo.hpp"

#include "engine/device/Device.hpp"
#include "engine/device/NativeInfo.hpp"
#include "engine/render/Display.hpp"

namespace bvkit {
namespace {

constexpr const char* kAndroidUserAgent =
    "Mozilla/5.0 (Linux; U; Android 2.2; en-us; Nexus One Build/FRF91) AppleWebKit/533.1 (KHTML, like Gecko) "
    "Version/4.0 Mobile Safari/533.1";
constexpr const char* kIPhoneUserAgent =
    "Mozilla/5.0 (iPhone; U; CPU iPhone OS 4_2 like Mac OS X; en) AppleWebKit/533.17.9 (KHTML, like Gecko) "
    "Version/5.0.2 Mobile/8F190 Safari/6533.18.5";

}  // namespace

BVNativeInfo::BVNativeInfo(BVCore& core) : core_(core), plugin_(core.runtime.device().find<engine::NativeInfo>()) {
    if (!plugin_) core.print("BVNativeInfo : the plug-in BVNNativeInfo is missing; working without it");
}

std::string BVNativeInfo::getUserAgent() const {
    if (!plugin_) return kIPhoneUserAgent;
    // An empty text counts as no answer, and the platform then picks one of the fixed texts.
    if (std::string agent = plugin_->userAgent(); !agent.empty()) return agent;
    return core_.platform.android ? kAndroidUserAgent : kIPhoneUserAgent;
}

std::optional<std::string> BVNativeInfo::getAdvertisingId() const {
    // On iOS the identifier comes from the device information, so the plug-in is not needed; on
    // Android it is, and elsewhere there is none.
    if (core_.platform.ios) return core_.runtime.device().info.advertisingId;
    return core_.platform.android && plugin_ ? plugin_->advertisingId() : std::nullopt;
}

Point BVNativeInfo::calculateLumoraToNativeScale() const {
    constexpr double kRetinaIPadScale = 0.3, kBaseDensity = 160;
    const BVPlatform& platform = core_.platform;
    // This must come before the display is read: iOS devices that are not tablets use a scale of 1
    // whatever the display says.
    if (platform.ios && !platform.tablet) return {1, 1};
    const engine::Display& display = core_.runtime.display();
    const Point scale{display.contentScaleX(), display.contentScaleY()};
    // Only the horizontal scale is tested, but both are doubled: 0.25 becomes 0.5.
    if (platform.iPad && scale.x < kRetinaIPadScale) return scale * 2;
    // On Android the screen density enters as a ratio to 160, so a scale of 0.5 at 320 dots per
    // inch becomes 0.5 * 2 = 1.
    return platform.android ? scale * (core_.runtime.device().info.dotsPerInch / kBaseDensity) : scale;
}

Size BVNativeInfo::convertLumoraSizeToNative(Size size) const {
    const Point scale = calculateLumoraToNativeScale();
    return {size.width * scale.x, size.height * scale.y};
}

Point BVNativeInfo::convertLumoraPointToNative(Point point) const {
    // The calculation below serves two cases: no plug-in, or one that returns nothing for this
    // point.
    if (const auto converted = plugin_ ? plugin_->contentToNative(point) : std::nullopt) return *converted;
    const Point scale = calculateLumoraToNativeScale();
    return {(point.x - core_.screen.screenLeft) / scale.x, (point.y - core_.screen.screenTop) / scale.y};
}

}  // namespace bvkit
