/// The build record: the application's name, identifier and version.
#pragma once

#include <optional>
#include <string>

namespace bvkit {

class BVCore;

/// A field is absent when the resource "BVBuildSettings.json" lacks it, or is itself missing or unreadable.
struct BVBuildSettingsInfo {
    std::optional<std::string> appName;
    std::optional<std::string> bundleId;
    /// The text that is shown and logged.
    std::optional<std::string> version;
    std::optional<double> versionCode;

    static BVBuildSettingsInfo read(BVCore& core);
};

}  // namespace bvkit
