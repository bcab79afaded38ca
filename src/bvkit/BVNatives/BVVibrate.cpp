/*
 * Triggers the device's vibrator if there is one and the saved switch is on; otherwise it does
 * nothing.
 */
#include "bvkit/BVNatives/BVVibrate.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Vibrator.hpp"

namespace bvkit {

void BVVibrate::vibrate() const {
    auto* vibrator = core_.runtime.device().find<engine::Vibrator>();
    if (vibrator && getEnabled()) vibrator->vibrate();
}

}  // namespace bvkit
