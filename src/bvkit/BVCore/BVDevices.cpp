/*
 * Condenses the engine's device description into the flags of the platform record. The system name
 * is lower-cased before it is compared, and the tablet and precision flags are then derived from
 * screen size, model and architecture.
 */
#include "bvkit/BVCore/BVDevices.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/device/Device.hpp"

namespace bvkit {
namespace {

constexpr double kTabletDiagonalInches = 7;
constexpr int kLastLowPrecisionGeneration = 4;

std::optional<int> leadingNumber(std::string_view text) {
    int number = 0;
    const bool startsWithDigit = !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
    if (!startsWithDigit || std::from_chars(text.begin(), text.end(), number).ec != std::errc()) return std::nullopt;
    return number;
}

// Reads the number right after the family name: "iPhone10,3" gives 10. A family name without a
// digit after it, or a number too large for int, gives nothing.
std::optional<int> generation(std::string_view architecture) {
    for (const std::string_view family : {"iPhone", "iPod"}) {
        const auto at = architecture.find(family);
        if (at == std::string_view::npos) continue;
        if (const auto number = leadingNumber(architecture.substr(at + family.size()))) return number;
    }
    return std::nullopt;
}

int majorVersionOf(std::string_view version) {
    // Skips to the first digit, so "v9.1" gives 9. Without a digit the position is npos, which
    // substr would reject with an exception; clamped to the size it leaves an empty text, and so
    // 0.
    return leadingNumber(version.substr(std::min(version.find_first_of("0123456789"), version.size()))).value_or(0);
}

}  // namespace

BVPlatform BVPlatform::of(const engine::DeviceInfo& device) {
    BVPlatform platform{.name = device.platformName};
    std::ranges::transform(platform.name, platform.name.begin(), [](unsigned char c) { return std::tolower(c); });
    platform.android = platform.name == "android";
    platform.ios = platform.name == "iphone os";
    platform.win = platform.name == "win";
    platform.mac = platform.name == "mac os x";
    platform.iPad = device.model == "iPad" || device.model == "iPad Simulator";
    platform.kindle = device.model.starts_with("KF") || device.model == "Kindle Fire";

    const double diagonal = std::hypot(device.widthInInches.value_or(1), device.heightInInches.value_or(1));
    // The small tolerance keeps a screen of exactly seven inches a tablet despite rounding in
    // hypot. Unknown sides count as one inch each, a diagonal of about 1.41, so such a device is
    // no tablet.
    platform.tablet = platform.android ? diagonal >= kTabletDiagonalInches - 1e-9 : platform.iPad;
    platform.simulator = device.simulator;

    const auto deviceGeneration = generation(device.architecture);
    // "iPhone4,1" gives false and "iPhone5,1" true; without a generation everything but Android
    // gets true.
    platform.shouldEnableHighP = deviceGeneration ? *deviceGeneration > kLastLowPrecisionGeneration : !platform.android;
    platform.majorVersion = majorVersionOf(device.platformVersion);
    return platform;
}

}  // namespace bvkit
