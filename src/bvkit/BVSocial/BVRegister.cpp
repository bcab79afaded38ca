/*
 * Asks the device for its social SDK, which may be null, and has it publish the install under the
 * configured application id.
 */
#include "bvkit/BVSocial/BVRegister.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVSocial/BVFBConfig.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/SocialNetwork.hpp"

namespace bvkit::BVRegister {

void registerInstall(BVCore& core, const BVFBConfig& config) {
    auto* sdk = core.runtime.device().find<engine::SocialNetwork>();
    if (sdk && config.appId) sdk->publishInstall(*config.appId);
}

}  // namespace bvkit::BVRegister
