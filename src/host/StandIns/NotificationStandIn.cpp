#include "host/StandIns/NotificationStandIn.hpp"

#include <algorithm>

#include "engine/Runtime.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"
#include "engine/device/NotificationEvent.hpp"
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
    schedule_.push_back({++lastId_, now + delay, options.alert, options.custom.pretty});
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
    std::ranges::stable_sort(schedule_, {}, &Scheduled::due);
    const auto pending =
        std::ranges::upper_bound(schedule_, context_.runtime.clock().epochSeconds(), {}, &Scheduled::due);
    if (pending == schedule_.begin()) return;
    for (auto entry = schedule_.begin(); entry != pending; ++entry) {
        context_.journal.add("notificationShown", {{"text", entry->text}});
    }
    openBy(*std::prev(pending));
    schedule_.erase(schedule_.begin(), pending);
    save();
}

void NotificationStandIn::openBy(const Scheduled& entry) const {
    engine::NotificationEvent event{.alert = entry.text};
    if (entry.pretty) event.custom["pretty"] = *entry.pretty;
    context_.runtime.timers().nextStep([&loop = context_.runtime.loop(), event] { loop.dispatch(event); });
}

void NotificationStandIn::load() {
    const std::string text = context_.runtime.files().read(kFileName, Directory::Documents).value_or("");
    const Json list = engine::parseJson(text).value_or(Json());
    for (const Json& entry : list) {
        if (const auto due = engine::numberAt(entry, "due")) {
            schedule_.push_back(
                {++lastId_, *due, engine::textAt(entry, "text").value_or(""), engine::textAt(entry, "pretty")});
        }
    }
}

void NotificationStandIn::save() const {
    Json list = Json::array();
    for (const Scheduled& entry : schedule_) {
        list.push_back({{"due", entry.due}, {"text", entry.text}});
        if (entry.pretty) list.back()["pretty"] = *entry.pretty;
    }
    try {
        context_.runtime.files().write(kFileName, Directory::Documents, engine::toJsonText(list));
    } catch (const engine::Error& error) {
        context_.runtime.log().print(std::string("The schedule of notifications is not saved: ") + error.what());
    }
}

}  // namespace host
