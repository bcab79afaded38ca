/*
 * Builds the layers of the display and then works by signals: money updates and purchases refresh
 * the figures, and other signals show the combo badge, floating labels and flying diamonds.
 * refresh() is the common path that publishes the statistics and updates both bars. The time
 * travel button is built hidden and appears once the time machine is owned. The tutorial steers
 * the display through the methods at the end.
 */
#include "game/Screens/ContentGame/Hud.hpp"

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVEconomy/ProductSeller.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/HudBottomBar.hpp"
#include "game/Screens/ContentGame/HudStylesheet.hpp"
#include "game/Screens/ContentGame/HudTopBar.hpp"
#include "game/Screens/ContentGame/MultiplierBadge.hpp"
#include "game/Screens/ContentGame/NewsHolder.hpp"
#include "game/Screens/ContentGame/RhythmBar.hpp"
#include "game/Screens/Motion.hpp"
#include "game/Util.hpp"

namespace game {

Hud::Hud(GameContext& game, Ref<bvkit::BVContentStack> menuStack, const bvkit::BVChronometer& chronometer)
    : BVGameObject(game.core), game_(game) {
    // The order of insertion is the order of drawing: the menus cover the rhythm bar, the time
    // travel button and the news, and both bars cover the menus.
    rhythmBar_ = add<RhythmBar>(game, chronometer);
    rhythmBar_->setPosition({game.core.screen.centerX, game.core.screen.screenBottom - 55});
    addTimeTravelButton();
    adopt(add<NewsHolder>(game));
    insert(std::move(menuStack));
    bottomBar_ = adopt(add<HudBottomBar>(game));
    topBar_ = add<HudTopBar>(game);
    // Both bars and the button must exist by now. The time machine is not checked here, since the
    // flag is still false; onStart does that.
    refresh();
}

void Hud::onStart() {
    listen(kHudUpdateNotification, &Hud::refresh);
    listen(bvkit::kNotificationDidBuy, [this] {
        // The flag is set after this refresh on purpose. Set before it, the flag would be used up
        // at once, too early for the purchase to count.
        refresh();
        shouldCheckEndGame_ = true;
    });
    listen(kShowIAPShop, [this] { topBar_->hardCurrencyButtonEvent(); });
    listen(kShowLabel, &Hud::showLabel);
    listen(kMultiplierChange, &Hud::showMultiplier);
    listen(kDiamondEffect, &Hud::flyDiamond);
    listen(kRecreateUniverse, &Hud::fadeOutTimeTravelButton);
    // Shows the button at once in a game that already owns the time machine.
    checkEndGameCondition();
}

void Hud::refresh() {
    publishStats();
    topBar_->refresh();
    bottomBar_->updateAlerts(game_.economy.ledger.guests());
    if (std::exchange(shouldCheckEndGame_, false)) checkEndGameCondition();
}

void Hud::publishStats() const {
    const double timeline = game_.settings.readNumber(keys::kTimelineGuests, 0);
    // The stored lifetime leaves out the current timeline, so the two are added: 500 stored and
    // 120 in this timeline show as 620.
    const double lifetime = game_.settings.readNumber(keys::kLifetimeGuests, 0) + timeline;
    notify(kStatsUpdate, {std::string(keys::kTimelineGuests), formatHugeNumber(timeline)});
    notify(kStatsUpdate, {std::string(keys::kLifetimeGuests), formatHugeNumber(lifetime)});
}

void Hud::addTimeTravelButton() {
    const auto askToTravel = [this] {
        game_.library.analytics().sendEventHit("Restart", "Pressed Restart Button");
        game_.audio.playSound(sounds::kSFXMenuOpen);
        notify(kShowPopup, popupRecreateUniverseVelFile);
    };
    const auto button =
        insert(game_.style.newButton({.style = HudStylesheet::button::RecreateUniverse, .onRelease = askToTravel}));
    const Point topRight{core().screen.screenRight - 6, core().screen.screenTop + 76};
    // Moves from the button's corner to its centre. A button of 100 by 40 is centred 56 from the
    // right edge and 96 below the top.
    button->setPosition(topRight + Point{-button->width(), button->height()} / 2);
    button->setVisible(false);
    recreateUniverseButton_ = button;
}

// Only ever shows the button; hiding it is left to the fade at time travel.
void Hud::checkEndGameCondition() {
    if (game_.economy.party.boughtUpgradable(PartyUpgradablesInfo::kTimeMachine)) {
        recreateUniverseButton_->setVisible(true);
    }
}

void Hud::fadeOutTimeTravelButton() {
    const auto hide = [this] {
        recreateUniverseButton_->setVisible(false);
        // Restored while hidden, because checkEndGameCondition changes only the visibility and
        // would otherwise bring back a transparent button.
        recreateUniverseButton_->setAlpha(1);
    };
    transitionTo(*recreateUniverseButton_, {.alpha = 0, .time = 800ms, .delay = 200ms, .onComplete = hide});
}

void Hud::showMultiplier(int multiplier) {
    if (multiplier == 1) {
        // badge_ is emptied before the badge leaves, so a new combo gets a fresh badge even while
        // the old one is still on its way out.
        if (const auto badge = std::exchange(badge_, nullptr)) badge->leave();
        return;
    }
    if (!badge_) {
        badge_ = adopt(add<MultiplierBadge>(game_, multiplier));
        // Puts the badge beneath everything else in the display.
        badge_->toBack();
    } else if (multiplier == game_.economy.relicValue(keys::kMaxRhythmMultiplierRelicBonus)) {
        // The maximum depends on the relics, so it is read anew at each change.
        badge_->showMaximum(multiplier);
    } else {
        badge_->show(multiplier);
    }
}

void Hud::showLabel(const FloatingLabel& request) {
    const auto label = add<Group>();
    label->setPosition(request.position);
    label->setScale(kVanishingScale);
    label->insert(game_.style.newText(
        {.style = HudStylesheet::text::FeedbackText,
         .label = request.label.value_or("+" + formatHugeNumber(game_.economy.tap.getCoinsPerTap(), true) + " ©"),
         .x = 5}));

    // The label grows for 50 ms, then rises for 1,000 ms while it waits 400 ms and fades for 400
    // ms. The rise outlasts the fade, so the label is already invisible when it is removed.
    const auto rise = [this, label] {
        transitionTo(*label, {.alpha = 0, .time = 400ms, .delay = 400ms});
        transitionTo(*label, {.y = label->y() - 50, .time = 1000ms, .easing = easing::outQuad, .onComplete = [label] {
                                  label->removeSelf();
                              }});
    };
    transitionTo(*label, scaleTo(1, {.time = 50ms, .onComplete = rise}));
}

void Hud::flyDiamond(const DiamondPose& start, const Callback& onArrival) {
    const auto diamond = insert(game_.style.newImage(HudStylesheet::image::Diamond, start.position));
    diamond->setXScale(start.xScale);
    diamond->setYScale(start.yScale);
    diamond->setRotation(start.rotation);

    // One that a time travel cuts short is paid all the same.
    const auto arrive = [diamond, onArrival] {
        diamond->removeSelf();
        engine::call(onArrival);
    };
    const Point target = topBar_->diamondPosition();
    transitionTo(*diamond, {.x = target.x,
                            .y = target.y,
                            .xScale = std::copysign(1.0, start.xScale),
                            .yScale = 1,
                            .rotation = 0,
                            .time = 900ms,
                            .delay = 400ms,
                            .easing = easing::inQuad,
                            .onComplete = arrive,
                            .onCancel = arrive});
}

void Hud::setUsableButtons(UsableButtons usable) {
    const bool all = usable == UsableButtons::All;
    topBar_->setEnabled(all);
    // The exception matters only while the rest is off. For a value other than All and PartyStuff
    // it is empty, and every button is disabled.
    bottomBar_->setEnabled(
        all, usable == UsableButtons::PartyStuff ? std::optional(ShopButton::PartyUpgradables) : std::nullopt);
}

Point Hud::addRelicsButton() {
    // The new button gets its final x at once and only its neighbours slide, so the centre
    // returned is already the one where it stays.
    bottomBar_->addButton(ShopButton::Relics, true);
    return bottomBar_->getButtonByStyle(ShopButton::Relics)->contentBounds().center();
}

Point Hud::partyStuffButtonCenter() const {
    // The bar's constructor always adds this button, so the pointer is not null.
    return bottomBar_->getButtonByStyle(ShopButton::PartyUpgradables)->contentBounds().center();
}

Bounds Hud::timeTravelButtonBounds() const {
    return recreateUniverseButton_->contentBounds();
}

}  // namespace game
