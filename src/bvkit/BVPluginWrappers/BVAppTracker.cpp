#include "bvkit/BVPluginWrappers/BVAppTracker.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Trackers.hpp"

namespace bvkit {

BVAppTracker::BVAppTracker(BVCore& core, const std::string& developerKey)
    : plugin_(core.config.debug ? nullptr : core.runtime.device().find<engine::AppTracker>()) {
    if (plugin_) plugin_->init(developerKey, core.config.appstoreID);
}

bool BVAppTracker::logPurchase(const std::string& productId, double price, const std::string& currencyCode) {
    return plugin_ != nullptr && plugin_->logPurchase(productId, price, currencyCode);
}

}  // namespace bvkit
