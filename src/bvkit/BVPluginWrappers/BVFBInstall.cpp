#include "bvkit/BVPluginWrappers/BVFBInstall.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/SocialNetwork.hpp"

namespace bvkit::BVFBInstall {

void registerInstall(BVCore& core, const std::optional<std::string>& appId) {
    if (auto* plugin = core.runtime.device().find<engine::InstallReporter>()) plugin->registerInstall(appId);
}

}  // namespace bvkit::BVFBInstall
