#include "host/StandIns/StandIns.hpp"

#include "engine/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "host/StandIns/GameServiceStandIn.hpp"
#include "host/StandIns/NotificationStandIn.hpp"
#include "host/StandIns/RateAppStandIn.hpp"
#include "host/StandIns/SharingStandIn.hpp"
#include "host/StandIns/SocialStandIn.hpp"
#include "host/StandIns/StoreStandIn.hpp"
#include "host/StandIns/SystemStandIn.hpp"
#include "host/StandIns/TagContainerStandIn.hpp"
#include "host/StandIns/TextEntryStandIn.hpp"
#include "host/StandIns/TrackerStandIns.hpp"
#include "host/StandIns/VibratorStandIn.hpp"
#include "host/StandIns/WebStandIn.hpp"

namespace host {

void provideStandIns(const StandInContext& context) {
    engine::Device& device = context.runtime.device();
    const auto system = std::make_shared<SystemStandIn>(context.journal, context.reach);
    device.provide<engine::System>(system);
    device.provide<engine::TextEntry>(std::make_shared<TextEntryStandIn>(context));
    device.provide<engine::WebTracker>(std::make_shared<WebTrackerStandIn>(context.journal, context.runtime.log()));
    device.provide<engine::UsageAnalytics>(std::make_shared<UsageAnalyticsStandIn>(context.journal));
    device.provide<engine::AppTracker>(std::make_shared<AppTrackerStandIn>(context.journal));
    const auto notifications = std::make_shared<NotificationStandIn>(context);
    device.provide<engine::NotificationScheduler>(notifications);
    // The same object again under a second key, so that a notification scheduled through either
    // one reaches one scheduler, which is also the icon badge.
    device.provide<engine::NotificationScheduler>(notifications, engine::NotificationScheduler::kPlugin);
    device.provide<engine::IconBadge>(notifications);
    device.provide<engine::Vibrator>(std::make_shared<VibratorStandIn>(context.journal));
    device.provide<engine::TagContainer>(std::make_shared<TagContainerStandIn>(context));
    const auto social = std::make_shared<SocialStandIn>(context);
    device.provide<engine::SocialNetwork>(social);
    system->installApplication("fb", [social](const std::string& url) { social->showPage(url); });
    device.provide<engine::GameService>(std::make_shared<GameServiceStandIn>(context));
    const auto sharing = std::make_shared<SharingStandIn>(context);
    // One object behind three interfaces; separate ones would not share what they keep.
    device.provide<engine::ShareSheet>(sharing);
    device.provide<engine::SocialPopup>(sharing);
    device.provide<engine::MailComposer>(sharing);
    device.provide<engine::GoogleBilling>(std::make_shared<StoreStandIn>(context));
    device.provide<engine::RateAppPopup>(std::make_shared<RateAppStandIn>(context));
    const auto web = std::make_shared<WebStandIn>(context);
    device.provide<engine::WebViews>(web);
    device.provide<engine::WebPopup>(web);
}

}  // namespace host
