/*
 * Carries what the rows of purchasable models share: two price buttons, the locked and owned
 * looks, the alert and the purchase itself. A derived class must call `addPriceButtons` before the
 * row starts, because `onStart` runs `update()`, which uses both buttons. After that, each HUD
 * signal refreshes the row. A successful `buy` sends that signal itself, so the row and its
 * neighbours that listen follow the new balance.
 */
#include "game/Screens/UpgradablesShop/UpgradableRow.hpp"

#include <fmt/core.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVCore/BVEasing.hpp"
#include "bvkit/BVLibrary.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/MenuFrame/TextFit.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

using GeneralStylesheet::button::BuyHC;
using GeneralStylesheet::button::BuySC;

constexpr bvkit::ImageStyle kAlert{GeneralStylesheet::imageSheet, "icon_notification"};
constexpr RowColors kLockedRow{Colors::PurpleDark, Colors::WhiteTransparent, Colors::WhiteTransparent};
constexpr RowColors kOwnedRow{Colors::PurpleLight, Colors::PurpleCellTitle, Colors::PurpleCellTitle};

// A model's own sound goes before the currency's common one.
bvkit::SoundRef purchaseSound(const UpgradableInfo& info, Currency currency) {
    if (!info.sound.empty()) return sounds::find(info.sound);
    return currency == Currency::Soft ? sounds::kSFXBuyWithSC : sounds::kSFXBuyWithHC;
}

}  // namespace

UpgradableRow::UpgradableRow(GameContext& game, Size size, const ShopPlan& shop, int model)
    : MenuRow(game, size),
      shop_(shop),
      manager_(game.economy.models(shop.type)),
      model_(model),
      icon_(addIcon({shop.iconSheet, info().iconName})) {}

bool UpgradableRow::isAffordable() const {
    // Guests equal to the price are enough. A model sold only for diamonds is never affordable
    // here, whatever its price in guests.
    return !info().hardCurrencyOnly && manager_.price(model_, Currency::Soft) <= game().economy.ledger.guests();
}

void UpgradableRow::addPriceButtons(bvkit::ButtonCallback onSoftEvent, bvkit::ButtonCallback onHardEvent) {
    // The column counts from the row's middle: in a row 300 wide it lies at 30 beside a benefit
    // column and at 90 without one.
    const double x = shop_.priceColumn(right() - left());
    softButton_ = addButton(BuySC, "", {x, -15}, std::move(onSoftEvent));
    hardButton_ = addButton(BuyHC, "", {x, 15}, std::move(onHardEvent));
}

void UpgradableRow::onStart() {
    update();
    listen(kHudUpdateNotification, [this] { update(); });
}

void UpgradableRow::update() {
    const bool affordable = isAffordable();
    setColors(isLocked() ? kLockedRow : kOwnedRow);
    icon_->setAlpha(isLocked() ? 0.5 : 1);
    // Marks a model that the player doesn't own yet but has the guests for; the alert goes with
    // the purchase or when the guests are spent elsewhere.
    showAlert(isLocked() && affordable);

    softButton_->setEnabled(affordable);
    softButton_->setAlpha(affordable ? 1 : 0.4);
    // A disabled button would not hear its press end.
    if (!affordable) softButton_->loseFocus();
    setFittedLabel(*softButton_, BuySC, formatHugeNumber(manager_.price(model_, Currency::Soft)) + "  ©");
    // Up to 14 significant digits keep large whole prices out of exponent form and drop the
    // rounding noise of doubles: 0.1 + 0.2 would print as 0.3.
    setFittedLabel(*hardButton_, BuyHC, fmt::format("{:.14g}", manager_.price(model_, Currency::Hard)));
}

void UpgradableRow::showAlert(bool show) {
    if (!show) return engine::removeAndReset(alert_);
    // Each refresh comes through here, so an alert already shown is kept; making a new one would
    // pile up images and restart the pulse.
    if (alert_) return;
    const Bounds icon = icon_->boundsInParent();
    alert_ = insert(game().style.newImage(kAlert, {icon.xMax - 9, icon.yMax - 11}));
    transitionTo(*alert_, {.xScale = 1.3,
                           .yScale = 1.3,
                           .time = 1000ms,
                           .iterations = kEndless,
                           .easing = bvkit::BVEasing::loopEasing(easing::inOutSine)});
}

void UpgradableRow::buy(Currency currency) {
    const bool withGuests = currency == Currency::Soft;
    const std::optional<BoughtItemInfo> bought = manager_.buy(model_, currency);
    // Nothing was bought, so no signal, sound or hit follows. For guests the row only catches up
    // with the balance, while for diamonds the player is told what is missing.
    if (!bought) return withGuests ? update() : showMissingDiamonds();

    // The manager has completed the purchase by now, so listeners to both signals, this row's
    // `update()` among them, already see its result.
    notify(kBoughtGenericItemNotification, *bought);
    notify(kHudUpdateNotification);
    onBought(currency);
    game().audio.playSound(purchaseSound(info(), currency));
    game().library.analytics().sendEventHit("Game Event",
                                            withGuests ? "Bought upgrade with SC" : "Bought upgrade with HC",
                                            fmt::format("{} - {}", shop_.hitLabel, bought->name));
}

}  // namespace game
