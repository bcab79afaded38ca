#include "host/StandIns/NotificationStandIn.hpp"

#include "engine/Runtime.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {

using engine::Directory;
using engine::Json;
using engine::SystemEvent;

NotificationStandIn::NotificationStandIn(const StandInContext& context) : context_(context) {
    load();
    opened_ = context.runtime.loop().subscribe<SystemEvent>([this](const SystemEvent& event) {
        if (event.type == SystemEvent::Type::Open) showDue();
    });
}

std::optional<NotificationStandIn::Id> NotificationStandIn::scheduleNotification(
    const engine::NotificationTime& time, const engine::NotificationOptions& options) {
    const double now = context_.runtime.clock().epochSeconds();
    const auto* date = std::get_if<engine::CalendarTime>(&time);
    const double delay = date ? engine::fromUtc(*date) - now : std::get<engine::Seconds>(time).count();
    context_.journal.add("notification", {{"delay", delay}, {"text", options.alert}});
    schedule_.push_back({++lastId_, now + delay, options.alert});
    save();
    return lastId_;
}

void NotificationStandIn::cancelNotification(std::optional<Id> id) {
    const auto count = std::erase_if(schedule_, [id](const Scheduled& entry) { return !id || entry.id == id; });
    context_.journal.add("notificationsCancelled", {{"count", count}});
    if (count > 0) save();
}

void NotificationStandIn::setBadgeNumber(int number) {
    context_.journal.add("badge", {{"number", number}});
}

void NotificationStandIn::showDue() {
    const auto isDue = [now = context_.runtime.clock().epochSeconds()](const Scheduled& entry) {
        return entry.due <= now;
    };
    for (const Scheduled& entry : schedule_) {
        if (isDue(entry)) context_.journal.add("notificationShown", {{"text", entry.text}});
    }
    if (std::erase_if(schedule_, isDue) > 0) save();
}

void NotificationStandIn::load() {
    const std::string text = context_.runtime.files().read(kFileName, Directory::Documents).value_or("");
    const Json list = engine::parseJson(text).value_or(Json());
    for (const Json& entry : list) {
        if (const auto due = engine::numberAt(entry, "due")) {
            schedule_.push_back({++lastId_, *due, engine::textAt(entry, "text").value_or("")});
        }
    }
}

void NotificationStandIn::save() const {
    Json list = Json::array();
    for (const Scheduled& entry : schedule_) {
        list.push_back({{"due", entry.due}, {"text", entry.text}});
    }
    try {
        context_.runtime.files().write(kFileName, Directory::Documents, engine::toJsonText(list));
    } catch (const engine::Error& error) {
        context_.runtime.log().print(std::string("The schedule of notifications is not saved: ") + error.what());
    }
}

}  // namespace host
