#include "bvkit/BVPluginWrappers/BVGoogleAnalytics.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"

namespace bvkit {

BVGoogleAnalytics::BVGoogleAnalytics(BVCore& core) : plugin_(core.runtime.device().find<engine::WebTracker>()) {
    if (!plugin_) core.print("BVGoogleAnalytics :: Warning :: The plug-in BVNGoogleAnalytics is missing");
}

}  // namespace bvkit
