/*
 * Announces the opening, then hands over to an ad network's screen if there is one or else builds
 * a panel: a frame on the stage with a web view below its title bar. Each request of the page
 * comes back through `handleRequest`, which lets it load, sends it to a store app, or has the
 * panel closed. What the panel needs while it is open hangs on `panel_`, so `close` ends it all by
 * dropping that one object.
 */
#include "bvkit/BVInteraction/BVMoreGames.hpp"

#include "bvkit/BVAds/BVAds.hpp"
#include "bvkit/BVAds/Drawn/AdViews.hpp"
#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVContents/BVBackKeyListeners.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVCore/BVTimer.hpp"
#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "bvkit/BVStyle/BVUI.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Dialogs.hpp"
#include "engine/device/System.hpp"
#include "engine/device/WebView.hpp"
#include "engine/net/Url.hpp"
#include "engine/scene/Stage.hpp"

namespace bvkit {
namespace {

using engine::WebRequest;

// Shared by the frame and the page: the title is centred 44 / 2 = 22 below the top of the screen,
// and the web view's upper edge moves down by 44 to leave the bar and its button free.
constexpr double kBarHeight = 44;
constexpr BackgroundStyle kBackdrop{.color = Color{0.2, 0.2, 0.2}, .fullScreen = true};

constexpr std::string_view kAppleScheme = "itms-apps://";
constexpr std::string_view kMarketScheme = "market://";
constexpr std::string_view kIdParameter = "?id=";

/// The backdrop, the title bar and its close button.
Ref<engine::Group> addFrame(const Presentation& ui, Callback onClose) {
    const BVScreenDimensions& screen = ui.core.screen;
    const auto frame = ui.core.runtime.stage().add<engine::Group>();
    lockGlobalTouch(*frame, screen, kScreenMargin);
    frame->insert(ui.style.newBackground({.style = kBackdrop}))->setPosition(screen.center());
    const auto title = frame->add<LegacyLabel>(
        ui.core, LegacyLabelOptions{.bounds = Bounds{}, .text = "More Games", .shadow = true, .shadowOffSetY = -1});
    title->setPosition({screen.centerX, screen.screenTop + kBarHeight / 2});
    frame->insert(makeCloseButton(ui.core, std::move(onClose)));
    return frame;
}

// Compares the beginning only, so `start` may hold a host with or without a path. It must not be
// empty, or every web link would match.
bool isWebLinkTo(std::string_view url, const std::string& start) {
    return url.starts_with("http://" + start) || url.starts_with("https://" + start);
}

// Replaces each web scheme in the address, also one inside a parameter. The search can go on from
// the same place because the new scheme contains neither of the two it looks for.
std::string withAppleScheme(std::string url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        for (auto at = url.find(scheme); at != std::string::npos; at = url.find(scheme, at)) {
            url.replace(at, scheme.size(), kAppleScheme);
        }
    }
    return url;
}

}  // namespace

/// All that ends when the panel closes.
struct BVMoreGames::Panel {
    explicit Panel(engine::Timers& timers) : closeTimers(timers) {}

    TimerControls closeTimers;
    // Weak, as the stage holds the frame; `close` removes it only if it still exists.
    std::weak_ptr<engine::Group> frame;
    Subscription backKey;
    Subscription webView;
};

BVMoreGames::BVMoreGames(const Presentation& ui, BVAnalytics& analytics, BVAds& ads,
                         std::optional<BVMoreGamesConfig> config)
    : ui_(ui), analytics_(analytics), ads_(ads), config_(config.value_or(BVMoreGamesConfig{})) {
    if (!config) ui.core.print("WARNING : BVMoreGamesConfig not found");
}

// Defined here because `Panel` is incomplete in the header, and `unique_ptr` needs the whole type
// to delete it.
BVMoreGames::~BVMoreGames() = default;

void BVMoreGames::open(const std::optional<std::string>& url) {
    ui_.core.notification.notify(kMoreGamesOpenedNotification);
    analytics_.sendEventHit("BV-General", "Opened More Games");
    if (ads_.hasMoreGamesNetwork()) return ads_.showMoreGames();
    // A panel that is still open goes first, with its closed notification, so there is at most
    // one.
    close();
    const std::string address = url.value_or(config_.url);
    showPanel(ui_.core.config.store.amazon ? engine::withQuery(address, {{"store", "amz"}}) : address);
}

void BVMoreGames::showPanel(const std::string& url) {
    engine::Runtime& runtime = ui_.core.runtime;
    auto panel = std::make_unique<Panel>(runtime.timers());
    panel->backKey = ui_.backKey.insertBackKeyListener([this] { close(); });
    panel->frame = addFrame(ui_, [this] { close(); });
    // On a device without web views the frame still appears, and can be closed, with no page in
    // it.
    if (auto* webViews = runtime.device().find<engine::WebViews>()) {
        Bounds bounds = ui_.core.screen.bounds();
        bounds.yMin += kBarHeight;
        panel->webView =
            webViews->showWebView({bounds, url, [this](const WebRequest& request) { return handleRequest(request); }});
    }
    panel_ = std::move(panel);
}

void BVMoreGames::close() {
    if (!panel_) return;
    if (const auto frame = panel_->frame.lock()) frame->removeSelf();
    panel_.reset();
    ui_.core.notification.notify(kMoreGamesClosedNotification);
}

// A true result lets the page load; a store link or the page's own close link gives false, since
// the panel is about to go.
bool BVMoreGames::handleRequest(const WebRequest& request) {
    // A cancelled load must not count as a failure, which would close the panel a second later.
    if (request.errorCode == WebRequest::kCancelled) return true;
    engine::Device& device = ui_.core.runtime.device();
    // Closing goes through a timer, even for 1 ms, because `close` drops the web view's
    // subscription and this code runs inside that view's callback.
    const auto closeAfter = [this](Milliseconds delay) { panel_->closeTimers.startTimer(delay, [this] { close(); }); };

    if (request.errorCode == WebRequest::kNoConnection) {
        device.get<engine::Dialogs>().showAlert(
            {ui_.i18n.t("BVMoreGames Error"), request.errorMessage, {ui_.i18n.t("BVMoreGames Confirm")}});
    }
    if (request.errorCode) closeAfter(1000ms);

    const std::optional<std::string> store = storeAddress(request.url);
    if (!store && !request.url.starts_with("lumora:close")) return true;
    closeAfter(1ms);
    if (store) device.get<engine::System>().openUrl(*store);
    return false;
}

std::optional<std::string> BVMoreGames::storeAddress(const std::string& url) const {
    const std::string apple = config_.appleStoreHost + "/";
    if (!config_.appleStoreHost.empty() &&
        (isWebLinkTo(url, apple) || url.starts_with(std::string(kAppleScheme) + apple))) {
        return withAppleScheme(url);
    }
    const bool isGoogle = url.starts_with(kMarketScheme) ||
                          (!config_.googleStoreHost.empty() && isWebLinkTo(url, config_.googleStoreHost));
    // The id runs from the first "?id=" to the next "?" or the end: "?id=a.b?c" gives "a.b", while
    // "?id=a.b&c=d" keeps "a.b&c=d". A link without "?id=" is no store link and loads as a page.
    const auto parameter = url.find(kIdParameter);
    if (!isGoogle || parameter == std::string::npos) return std::nullopt;
    const std::string id = url.substr(parameter + kIdParameter.size());
    return "market://details?id=" + id.substr(0, id.find('?'));
}

}  // namespace bvkit
