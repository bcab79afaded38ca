/*
 * Listens for notification events from the runtime loop: a registration sends the device token to
 * the push server, and a received notification leads to the link found in its text. In the
 * foreground the player is asked first; otherwise the link is opened at once. A link is either
 * written out in the alert or built from a phrase in it.
 */
#include "bvkit/BVNatives/BVPush.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/device/NotificationEvent.hpp"
#include "engine/device/System.hpp"
#include "engine/net/Base64.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/Url.hpp"

namespace bvkit {
namespace {

using engine::NotificationEvent;

/// The search for a phrase takes stack for each character, and an alert comes from outside.
constexpr std::size_t kLongestSearch = 1024;

// The parameter is unsigned because std::isspace and std::tolower are undefined for negative
// values, which a plain char may hold.
char inShortLink(unsigned char letter) {
    return std::isspace(letter) ? '-' : static_cast<char>(std::tolower(letter));
}

}  // namespace

// A missing setting becomes an empty string, and that switches off what depends on it: no `url`
// means no registration, no `linkBaseURL` no links from phrases.
BVPushConfig BVPushConfig::read(const Json& settings) {
    const auto setting = [&settings](std::string_view section, std::string_view name) {
        return engine::textAt(engine::member(settings, section), name).value_or("");
    };
    return {.url = setting("push", "url"),
            .appKey = setting("push", "appKey"),
            .appSecret = setting("push", "appSecret"),
            .linkBaseURL = setting("push", "linkBaseURL")};
}

BVPush::BVPush(BVCore& core, BVPushConfig config) : core_(core), config_(std::move(config)) {
    notifications_ = core.runtime.loop().subscribe<NotificationEvent>([this](const NotificationEvent& event) {
        if (event.type == NotificationEvent::Type::RemoteRegistration) registerDevice(event.token);
        if (event.type == NotificationEvent::Type::Remote) receivedNotification(event);
    });
}

// An empty token is turned away by the same test as one made only of dots, since the search finds
// no other character in either.
void BVPush::registerDevice(const std::string& token) const {
    // Dots are not escaped, and alone they would name another path.
    if (config_.url.empty() || token.find_first_not_of('.') == std::string::npos) return;
    const std::string credentials = engine::encodeBase64(config_.appKey + ":" + config_.appSecret);
    core_.runtime.http().send({.method = engine::HttpMethod::Put,
                               .url = config_.url + "/api/device_tokens/" + engine::urlEscape(token),
                               .headers = {{"Authorization", "Basic " + credentials}}});
}

void BVPush::receivedNotification(const NotificationEvent& notification) {
    if (!notification.inForeground) return openLinkIn(notification.alert);
    // The buttons are counted from 1, so "Close" is 1 and "View" is 2.
    constexpr int kView = 2;
    // The alert is copied, because the event is only a reference and the player may answer after
    // it is gone.
    const auto onClose = [this, alert = notification.alert](int button) {
        if (button == kView) openLinkIn(alert);
    };
    core_.runtime.device().get<engine::Dialogs>().showAlert({"Push Alert", notification.alert, {"Close", "View"}},
                                                            lifetime_.guard(onClose));
}

void BVPush::openLinkIn(const std::string& alert) const {
    if (const auto link = linkIn(alert)) core_.runtime.device().get<engine::System>().openUrl(*link);
}

std::optional<std::string> BVPush::linkIn(const std::string& alert) const {
    const std::string text = alert.substr(0, kLongestSearch);
    std::smatch found;
    // A written address wins over a phrase, and runs up to the next whitespace.
    if (std::regex_search(text, found, std::regex(R"(http://\S+)"))) return found.str();
    if (config_.linkBaseURL.empty() || !std::regex_search(text, found, std::regex(config_.linkRegex))) {
        return std::nullopt;
    }
    std::string phrase = found.str();
    // Works character by character: "Big Sale" becomes "big-sale", and two spaces in a row become
    // two dashes.
    std::ranges::transform(phrase, phrase.begin(), inShortLink);
    return config_.linkBaseURL + phrase;
}

}  // namespace bvkit
