/*
 * Lays out the top bar around the middle of the screen and fills it with figures from the economy.
 * The constructor places the border, the two buttons and the balance; the two rates and the
 * balance get their labels in `refresh`, which nothing here calls, so whoever changes the figures
 * has to call it. The buttons open their screens by posting `kShowMenu`, with the screen's file
 * and its parameters.
 */
#include "game/Screens/ContentGame/HudTopBar.hpp"

#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/HudStylesheet.hpp"
#include "game/Screens/ScreenSignals.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

using namespace HudStylesheet;

/// What the diamond button has room for beside its diamond.
constexpr double kDiamondCountWidth = 40;

// Sets the scale outright rather than multiplying it onto the last one. With 40 to fill, a text 50
// wide gets 0.8 and one 30 wide stays at 1; an empty text of zero width divides to infinity and
// stays at 1 too.
void shrinkToFit(engine::Text& text, double width) {
    text.setScale(std::min(1.0, width / text.width()));
}

}  // namespace

HudTopBar::HudTopBar(GameContext& game) : game_(game) {
    const auto& screen = game.core.screen;
    const double halfWidth = screen.screenWidth / 2;
    setPosition({screen.centerX, screen.screenTop + 24});
    insert(game.style.newTiledImage({.image = image::TopBorder, .width = screen.screenWidth}));
    bvkit::lockLocalTouch(*this);

    menuButton_ = addButton(button::Menu, {-halfWidth + 29, 1}, [this] { menuButtonEvent(); });
    addBalance();
    hardCurrencyButton_ = addButton(button::HardCurrency, {halfWidth - 36, 1}, [this] { hardCurrencyButtonEvent(); });
    // The count is a child of the bar, not of the button, so the alpha that `setEnabled` gives the
    // button does not reach it.
    const Point count = hardCurrencyButton_->position() + Point{-10, 10};
    hardCurrencyText_ = insert(game.style.newUpdatableText({.style = text::HardCurrency, .x = count.x, .y = count.y}));
}

Ref<bvkit::BVStateButton> HudTopBar::addButton(const bvkit::ButtonStyle& style, Point position,
                                               const Callback& action) {
    // Both states look the same, but only the `true` one has an action. That is what makes a
    // switched-off button do nothing, and why `setEnabled` can pass its flag on as the state.
    return insert(game_.style.newStateButton(
        {.states = {{.state = true, .style = style, .onRelease = action}, {.state = false, .style = style}},
         .initialState = true,
         .x = position.x,
         .y = position.y}));
}

void HudTopBar::addBalance() {
    auto& style = game_.style;
    const double holderWidth = insert(style.newImage(image::MoneyTextsHolder, {0, 0.5}))->width();

    const auto balance = add<Group>();
    balance->setAnchorChildren(true);
    // The font's digits sit low in their line.
    balance->setY(-10);
    totalMoneyText_ = balance->insert(style.newText({.style = text::Coins}));
    moneyIcon_ = balance->insert(style.newImage(image::GuestIcon, {0, 1}));
    moneyIcon_->setAnchor({0, 0.5});
    moneyIcon_->setScale(0.85);

    coinsPerSecondText_ = insert(style.newText({.style = text::CoinsPerSecond, .x = -holderWidth / 4, .y = 10.5}));
    coinsPerTapText_ = insert(style.newText({.style = text::CoinsPerSecond, .x = holderWidth / 4, .y = 10.5}));
    // Each rate has half of the holder, less 8 to keep the two apart: in a holder 200 wide they
    // sit at -50 and 50 and may be 92 wide each.
    rateWidth_ = holderWidth / 2 - 8;
}

void HudTopBar::refresh() {
    Economy& economy = game_.economy;
    const double perSecond = economy.party.getCoinsPerSecond() + economy.tap.getCoinsPerSecond();
    coinsPerSecondText_->setText(formatHugeNumber(perSecond) + " ©/s");
    coinsPerTapText_->setText(formatHugeNumber(economy.tap.getCoinsPerTap()) + " ©/tap");
    totalMoneyText_->setText(formatHugeNumber(economy.ledger.guests()));
    // Has to follow the new label, whose width it uses: beside a balance 120 wide the icon goes to
    // 65.
    moneyIcon_->setX(totalMoneyText_->width() / 2 + 5);
    hardCurrencyText_->setValue(economy.credits.getCredits(kCreditHardCurrency));

    // Fitting comes last, as it measures the labels just set.
    shrinkToFit(*coinsPerSecondText_, rateWidth_);
    shrinkToFit(*coinsPerTapText_, rateWidth_);
    shrinkToFit(*hardCurrencyText_, kDiamondCountWidth);
}

void HudTopBar::setEnabled(bool enabled) {
    for (const auto& button : {menuButton_, hardCurrencyButton_}) {
        button->setState(enabled);
        button->setAlpha(enabled ? 1 : kDimmedAlpha);
    }
}

// Does not look at the button's state, so a direct call opens the menu even while the bar is
// switched off.
void HudTopBar::menuButtonEvent() {
    game_.core.notification.notify(kShowMenu, {menuContentVelFile, MenuParams{"Menu"}});
}

void HudTopBar::hardCurrencyButtonEvent() {
    game_.core.notification.notify(kShowMenu, {shopContentVelFile, MenuParams{"Shop"}});
}

Point HudTopBar::diamondPosition() const {
    // The offset is from the button's position within the bar; the conversion then takes in where
    // the bar itself stands.
    return localToContent(hardCurrencyButton_->position() + Point{23, 12});
}

}  // namespace game
