#include "host/StandIns/StandIns.hpp"

#include "engine/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/RateAppStandIn.hpp"
#include "host/StandIns/StoreStandIn.hpp"
#include "host/StandIns/SystemStandIn.hpp"
#include "host/StandIns/TagContainerStandIn.hpp"
#include "host/StandIns/TrackerStandIns.hpp"

namespace host {

void provideStandIns(const StandInContext& context) {
    engine::Device& device = context.runtime.device();
    device.provide<engine::System>(std::make_shared<SystemStandIn>(context.journal, context.reach));
    device.provide<engine::WebTracker>(std::make_shared<WebTrackerStandIn>(context.journal, context.runtime.log()));
    device.provide<engine::UsageAnalytics>(std::make_shared<UsageAnalyticsStandIn>(context.journal));
    device.provide<engine::AppTracker>(std::make_shared<AppTrackerStandIn>(context.journal));
    device.provide<engine::TagContainer>(std::make_shared<TagContainerStandIn>(context));
    device.provide<engine::GoogleBilling>(std::make_shared<StoreStandIn>(context));
    device.provide<engine::RateAppPopup>(std::make_shared<RateAppStandIn>(context));
}

}  // namespace host
