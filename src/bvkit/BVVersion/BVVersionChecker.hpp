/// The gate that stops a build which is older than the remotely set minimum.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace bvkit {

class BVTagsManager;
struct BVBuildSettingsInfo;
struct Presentation;

class BVVersionChecker {
public:
    BVVersionChecker(BVTagsManager& tags, const BVBuildSettingsInfo& build);

    /// 0 when none is set.
    double getMinimumVersionCode() const;
    /// A build without a version code passes.
    bool validateAppVersion() const;
    /// On a content stack of its own. If the screen may be closed, `callback` then gets "update" or "later".
    void showBlockedVersionPopup(const Presentation& ui, std::function<void(std::string_view)> callback = {}) const;

private:
    BVTagsManager& tags_;
    std::optional<double> versionCode_;
};

}  // namespace bvkit
