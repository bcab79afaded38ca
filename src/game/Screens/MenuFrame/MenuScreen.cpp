/*
 * Builds the frame that menus share and runs its life from opening to closing. The constructor
 * draws the panel and header; a subclass may then add a list to the body. Starting activates the
 * menu, may show a prompt or an ad, and slides the menu in. Closing goes through `finish`, slides
 * it out and then tells the listeners and the caller. The plan decides the look, the screen name
 * and whether ads are involved.
 */
#include "game/Screens/MenuFrame/MenuScreen.hpp"

#include <algorithm>
#include <cctype>

#include "bvkit/BVAds/BVAds.hpp"
#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVInteraction/BVInteractionManager.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/BVConfig/EngagementConfig.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Screens/MenuFrame/TextFit.hpp"
#include "game/SettingsKeys.hpp"

namespace game {
namespace {

// From the top of the screen.
constexpr double kPanelTop = 48;
constexpr double kHeaderLine = 76;
// The header is centred on its line and is 57 high, so the body begins at 76 + 28.5 = 104.5 from
// the top.
constexpr double kHeaderBottom = kHeaderLine + 57.0 / 2;

constexpr double kBottomBarHeight = 40;
constexpr double kSubtitleSize = 15;
/// What the header's icon takes at one end, and Close at the other.
constexpr double kHeaderEnd = 52;

// Works byte by byte, so in the default C locale only the letters a to z change. The unsigned
// parameter matters, because `toupper` is undefined for negative values other than EOF.
std::string upperCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

}  // namespace

MenuScreen::MenuScreen(bvkit::BVContentStack& stack, GameContext& game, const MenuPlan& plan, const ShopHeader& header,
                       Params params)
    : BVContent(stack, std::string(plan.id), params.gameObjectNotifications),
      game_(game),
      plan_(plan),
      params_(std::move(params)) {
    const auto& screen = core().screen;
    // As large as the screen but 48 lower, so the play field stays visible above it and the
    // surplus hangs below the bottom edge.
    add<engine::Rect>(screen.center() + Point{0, kPanelTop}, screen.size(), plan.look.panel);
    bvkit::lockLocalTouch(*this);
    addHeader(header);
}

void MenuScreen::addHeader(const ShopHeader& header) {
    const auto& screen = core().screen;
    const bvkit::BVStyle& style = game_.style;
    const MenuLook& look = plan_.look;
    const double line = screen.screenTop + kHeaderLine;

    const auto art = insert(style.newImage({GeneralStylesheet::imageSheet, header.image}, {screen.centerX, line}));
    // Widens the art on a broad screen, and leaves art that is already wider as it is.
    art->setWidth(std::max(art->width(), screen.screenWidth));
    insert(style.newImage({GeneralStylesheet::imageSheet, header.icon}, {screen.screenLeft + 10, line}))
        ->setAnchor({0, 0.5});

    const std::string title(header.title);
    insert(style.newText({.style = bvkit::TextStyle{kGameFont, look.titleSize, look.title},
                          .label = look.upperCaseTitle ? upperCase(title) : title,
                          .x = screen.centerX,
                          .y = line - 10}));
    // Created empty; `setSubtitle` then fills it and fits its size, here and for later changes.
    subtitle_ = insert(style.newText({.style = bvkit::TextStyle{kGameFont, kSubtitleSize, look.subtitle}}));
    subtitle_->setPosition(subtitlePosition());
    setSubtitle(std::string(header.description));

    insert(style.newButton(
        {.style = GeneralStylesheet::button::Close, .x = screen.screenRight - 20, .y = line, .onRelease = [this] {
             closeButtonEvent();
         }}));
}

Bounds MenuScreen::bodyArea() const {
    const auto& screen = core().screen;
    return {screen.screenLeft, screen.screenTop + kHeaderBottom, screen.screenRight,
            screen.screenBottom - kBottomBarHeight};
}

Point MenuScreen::subtitlePosition() const {
    return {core().screen.centerX, core().screen.screenTop + kHeaderLine + 15};
}

void MenuScreen::setSubtitle(std::string text) {
    // The text is centred, so the wider need of the two ends is kept free on both sides: a screen
    // 320 wide leaves 216.
    setFittedText(*subtitle_, std::move(text), kSubtitleSize, core().screen.screenWidth - 2 * kHeaderEnd);
}

void MenuScreen::addList(double topInset) {
    Bounds area = bodyArea();
    // The extra unit keeps the first row off the header's edge.
    area.yMin += topInset + 1;
    list_ = adopt(add<MenuList>(core(), area, plan_.list));
}

void MenuScreen::onStart() {
    // Goes through the virtual method, so that an override also handles this way of closing.
    activate([this] { closeButtonEvent(); });
    onOpening();
    const auto pushName = [this] { game_.library.analytics().pushScreenName(std::string(plan_.analyticsName)); };
    // The name is pushed exactly once, before or after the prompt or ad, and `onStop` pops it.
    if (plan_.namedBeforeAd) pushName();
    if (!plan_.adPlacement.empty()) showPromptOrAd();
    if (!plan_.namedBeforeAd) pushName();
    slideIn();
}

void MenuScreen::showPromptOrAd() {
    // Until both shop lessons are recorded as done, neither a prompt nor an ad appears.
    const bool knowsTheShops = game_.settings.readBool(keys::kDidTapUpgradablesShopTutorial, false) &&
                               game_.settings.readBool(keys::kDidCapacityUpgradablesShopTutorial, false);
    if (!knowsTheShops) return;
    // An ad is considered only if no prompt was performed, so the player never gets both at one
    // opening.
    if (game_.library.interactions().perform(kFeedbackInteraction, {.contentStack = &contentStack()})) return;
    game_.library.ads().showInterstitialIfNoCredits(plan_.adPlacement);
}

void MenuScreen::slideIn() {
    notify(kLockContentGame);
    setY(core().screen.screenHeight);
    // The contents underneath are removed only on arrival, since they can still be seen during the
    // slide. The lock set above is released here too.
    const auto arrive = [this] {
        notify(kUnlockContentGame);
        if (!params_.keepUnderneathContents) notify(kPopUnderneathContents, this);
    };
    moveIn(*this, {.y = 0, .time = 300ms, .easing = easing::inOutQuad}, {.locksTouches = false, .onEnd = arrive});
}

void MenuScreen::closeButtonEvent() {
    game_.audio.playSound(sounds::kSFXMenuClose);
    finish(params_.callback);
}

void MenuScreen::onDeactivate() {
    // A menu without `addList` has no list to stop. The signal carries the pointer, so the list of
    // a menu that replaces this one keeps running.
    if (list_) notify(plan_.list.stopRows, list_.get());
    // An ad that is still pending must not turn up once the menu is no longer active.
    if (!plan_.adPlacement.empty()) game_.library.ads().ignorePendingInterstitial();
}

void MenuScreen::onFinish(Callback callback) {
    // Runs after the slide: listeners hear of the closing before the caller's callback, which is
    // copied because it outlives this call.
    const auto announce = [this, callback] {
        notify(kClosedMenu);
        engine::call(callback);
    };
    moveOut(*this, {.y = core().screen.screenHeight, .time = 250ms, .easing = easing::inOutQuad},
            {.hides = plan_.hidesWhenClosed, .onEnd = announce});
}

void MenuScreen::onStop() {
    deactivate();
    game_.library.analytics().popScreenName(std::string(plan_.analyticsName));
}

}  // namespace game
