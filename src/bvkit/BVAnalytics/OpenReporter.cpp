/*
 * Turns system and notification events into analytics hits that tell how the application was
 * opened. The first suspension or exit stores the time in the settings. An opening reports its
 * link and starts a timer, and a notification that arrives before the timer fires can still read
 * the stored time and count the days away. The timer then clears it, so the next closing is
 * recorded afresh.
 */
#include "bvkit/BVAnalytics/OpenReporter.hpp"

#include <cmath>

#include <fmt/format.h>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "engine/device/NotificationEvent.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {
namespace {

using engine::NotificationEvent;
using engine::SystemEvent;

constexpr std::string_view kLastClosedAppTime = "kLastClosedAppTime";
/// The notification that opened the application arrives just after the open event, and still needs the stored time.
constexpr Milliseconds kNotificationGrace = 100ms;

std::string openedVia(const Json& record, std::string_view nameKey) {
    return "Opened app via : " + engine::textAt(record, nameKey).value_or("Unknown");
}

}  // namespace

OpenReporter::OpenReporter(BVCore& core, BVSettingsFile& settings, SendHit sendHit)
    : core_(core), settings_(settings), sendHit_(std::move(sendHit)), timers_(core.runtime.timers()) {
    engine::Loop& loop = core.runtime.loop();
    notifications_ = loop.subscribe<NotificationEvent>([this](const auto& event) { reportNotification(event); });
    systemEvents_ = loop.subscribe<SystemEvent>([this](const auto& event) { onSystemEvent(event); });
}

void OpenReporter::onSystemEvent(const SystemEvent& event) {
    if (event.type == SystemEvent::Type::Open) {
        timers_.startTimer(kNotificationGrace, [this] { settings_.write(kLastClosedAppTime, nullptr); });
        reportLink(event.url);
    } else if (event.isSuspendOrExit() && !settings_.readNumber(kLastClosedAppTime)) {
        // An exit that follows a suspension finds a time already stored and leaves it, so the days
        // count from the first of the two.
        settings_.write(kLastClosedAppTime, core_.epochSeconds());
    }
}

void OpenReporter::reportNotification(const NotificationEvent& event) {
    if (event.type == NotificationEvent::Type::RemoteRegistration) return;
    const std::optional<double> closed = settings_.readNumber(kLastClosedAppTime);
    // 200000 seconds away give 2.31 days; -1 stands for no stored time, and a clock set back also
    // gives a negative number, which leaves the label out.
    const double daysAway = closed ? Seconds(core_.epochSeconds() - *closed) / 24h : -1;
    std::optional<std::string> label;
    // Rounded down first, because the format alone would turn 2.7 into 3; 2.31 days read "Days
    // Away: 02".
    if (daysAway >= 0) label = fmt::format("Days Away: {:02.0f}", std::floor(daysAway));
    sendHit_("BV-Notifications", openedVia(event.custom, "pretty"), label);
}

void OpenReporter::reportLink(const std::string& url) {
    const std::string params = engine::parseUrl(url).params;
    if (params.empty()) return;
    const Json record = engine::parseJson(engine::urlUnescape(params)).value_or(Json());
    const Json& data = engine::member(engine::member(record, "contents"), "data");
    sendHit_("BV-Cross Promotion", openedVia(data, "appName"), std::nullopt);
}

}  // namespace bvkit
