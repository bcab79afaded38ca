#include "host/StandIns/StandIns.hpp"

#include "engine/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/SystemStandIn.hpp"

namespace host {

void provideStandIns(const StandInContext& context) {
    engine::Device& device = context.runtime.device();
    device.provide<engine::System>(std::make_shared<SystemStandIn>(context.journal, context.reach));
}

}  // namespace host
