/*
 * Writes requests to the journal and, when the reach is Desktop, also passes the idle timer and
 * addresses on to SDL. An address goes first to an application installed for its scheme, then to
 * the desktop.
 */
#include "host/StandIns/SystemStandIn.hpp"

#include <SDL.h>

#include "engine/net/Url.hpp"
#include "host/StandIns/Journal.hpp"

namespace host {

void SystemStandIn::setStatusBarHidden(bool hidden) {
    journal_.add("statusBar", {{"hidden", hidden}});
}

void SystemStandIn::setIdleTimer(bool enabled) {
    journal_.add("idleTimer", {{"enabled", enabled}});
    // With another reach the journal entry is the whole effect, and the machine's screen saver is
    // left alone.
    if (reach_ != Reach::Desktop) return;
    if (enabled) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

void SystemStandIn::setAccelerometerFrequency(double frequency) {
    journal_.add("accelerometer", {{"frequency", frequency}});
}

bool SystemStandIn::canOpenUrl(const std::string& url) const {
    const engine::Url parts = engine::parseUrl(url);
    return parts.isWeb() || parts.scheme == "mailto" || applications_.contains(parts.scheme);
}

bool SystemStandIn::openUrl(const std::string& url) {
    journal_.add("openUrl", {{"url", url}});
    // An installed handler comes before SDL whatever the reach. Without one, a web or mail address
    // counts as opened when the reach is not Desktop, though nothing is shown.
    if (const auto application = applications_.find(engine::parseUrl(url).scheme); application != applications_.end()) {
        application->second(url);
        return true;
    }
    // SDL hands the address to the desktop's opener as one argument, without a shell.
    return canOpenUrl(url) && (reach_ != Reach::Desktop || SDL_OpenURL(url.c_str()) == 0);
}

}  // namespace host
