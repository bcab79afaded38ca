/*
 * Compares the build's version code with a minimum read from the tags, and shows a blocking screen
 * on request. The check and the popup are separate calls, and it is the caller who joins them.
 */
#include "bvkit/BVVersion/BVVersionChecker.hpp"

#include "bvkit/BVContents/BVContentBlockedVersion.hpp"
#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVStorage/BVBuildSettingsInfo.hpp"
#include "bvkit/BVStorage/BVTagsManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

/// A game need not give defaults for the gate's keys.
template <typename Value>
Value readOptional(BVTagsManager& tags, Value (BVTagsManager::*getter)(const std::string&), const std::string& key) {
    try {
        // A getter that throws yields the type's zero value: 0 for the minimum, which stops no
        // code of 0 or more, and false for a flag.
        return (tags.*getter)(key);
    } catch (const engine::Error&) {
        return {};
    }
}

}  // namespace

BVVersionChecker::BVVersionChecker(BVTagsManager& tags, const BVBuildSettingsInfo& build)
    : tags_(tags), versionCode_(build.versionCode) {}

double BVVersionChecker::getMinimumVersionCode() const {
    return readOptional(tags_, &BVTagsManager::getNumber, "MinimumVersionCode");
}

bool BVVersionChecker::validateAppVersion() const {
    // With a minimum of 120, code 119 fails and 120 passes.
    return !versionCode_ || getMinimumVersionCode() <= *versionCode_;
}

void BVVersionChecker::showBlockedVersionPopup(const Presentation& ui,
                                               std::function<void(std::string_view)> callback) const {
    const BVContentBlockedVersion::Params params{
        .canClose = !readOptional(tags_, &BVTagsManager::getBoolean, "VersionBlockerPopupDoesntClose"),
        .finishStack = true,
        .callback = std::move(callback)};
    const auto stack = ui.core.runtime.stage().add<BVContentStack>(ui);
    stack->gameObject_start();
    stack->pushContentAndStart({BVContentBlockedVersion::kPath, params});
}

}  // namespace bvkit
