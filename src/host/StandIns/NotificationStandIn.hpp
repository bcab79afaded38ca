/// Keeps the schedule of local notifications in a file, as a phone keeps it while the game is closed. A desktop shows
/// none of them: those that have come due when the game is next opened go to the journal and leave the schedule, and
/// the game hears that the latest of them has opened it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.hpp"
#include "engine/device/NotificationScheduler.hpp"
#include "host/StandIns/StandIns.hpp"

namespace host {

class NotificationStandIn final : public engine::NotificationScheduler, public engine::IconBadge {
public:
    static constexpr std::string_view kFileName = "TestNotifications.json";

    explicit NotificationStandIn(const StandInContext& context);

    std::optional<Id> scheduleNotification(const engine::NotificationTime& time,
                                           const engine::NotificationOptions& options) override;
    void cancelNotification(std::optional<Id> id) override;
    void setBadgeNumber(int number) override;

private:
    struct Scheduled {
        Id id;
        /// In seconds since the epoch.
        double due;
        std::string text;
        std::optional<std::string> pretty;
    };

    void showDue();
    void openBy(const Scheduled& entry) const;
    void load();
    void save() const;

    StandInContext context_;
    std::vector<Scheduled> schedule_;
    Id lastId_ = 0;
    engine::Subscription opened_;
};

}  // namespace host
