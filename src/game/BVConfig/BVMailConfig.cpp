/*
 * Writes the feedback mail: a fixed HTML opening, then one line for each fact about the build and
 * the device, gathered first so that a single loop can format them all.
 */
#include "game/BVConfig/BVMailConfig.hpp"

#include <fmt/format.h>

#include "bvkit/BVCore/BVDevices.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/device/Device.hpp"

namespace game {
namespace {

// Names the smallest density class that holds the value. Limits are inclusive and must stay in
// ascending order, since the first match wins: 160 is "mdpi", 161 is "hdpi", and 481 passes them
// all and is "xxxhdpi".
std::string densityName(double dotsPerInch) {
    constexpr std::pair<double, const char*> kUpTo[] = {
        {120, "ldpi"}, {160, "mdpi"}, {240, "hdpi"}, {320, "xhdpi"}, {480, "xxhdpi"}};
    for (const auto& [limit, name] : kUpTo) {
        if (dotsPerInch <= limit) return name;
    }
    return "xxxhdpi";
}

}  // namespace

FeedbackMail feedbackMail(const engine::Json& settings, const bvkit::BVBuildSettingsInfo& build,
                          const engine::DeviceInfo& device) {
    const bool android = bvkit::BVPlatform::of(device).android;
    // The version code and density name apply to Android alone; elsewhere they are left empty and
    // so are printed as "-".
    const std::pair<std::string_view, std::string> facts[] = {
        {"App name", build.appName.value_or("")},
        {"App Version", build.version.value_or("")},
        {"Device Model", device.model},
        {"Device Architecture", device.architecture},
        {"Platform Name", device.platformName},
        {"Platform Version", device.platformVersion},
        {"App Version Code", android && build.versionCode ? engine::toText(*build.versionCode) : ""},
        {"Display Density Name", android ? densityName(device.dotsPerInch) : ""}};

    std::string body = "<html><body>Help us by sending your feedback.<br><br><br><br><br>System Info<br><br>";
    for (const auto& [name, value] : facts) {
        body += fmt::format("{}: {}<br>", name, value.empty() ? "-" : value);
    }
    // The recipient is empty when the settings name no feedbackAddress.
    return {.to = engine::textAt(engine::member(settings, "application"), "feedbackAddress").value_or(""),
            .subject = "Fiestora - Feedback Mail",
            .body = body + "<br></body></html>",
            .isBodyHtml = true};
}

}  // namespace game
