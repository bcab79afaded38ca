/*
 * Stacks the offer downwards from its icon, then turns the player's answer into an analytics hit
 * and, for a yes, into the signal that asks for the time travel. Refusing runs through the
 * overridden `closeButtonEvent`, which the red button and the frame's corner button share.
 * Accepting runs through `confirm`. The reward is worked out here only to be shown, and nothing is
 * paid or reset by this code.
 */
#include "game/Screens/Popups/ContentPopupRecreateUniverse.hpp"

#include <fmt/format.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/Popups/PopupsStylesheet.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

using namespace PopupsStylesheet;

constexpr Size kBoxSize{280, 410};

}  // namespace

ContentPopupRecreateUniverse::ContentPopupRecreateUniverse(bvkit::BVContentStack& stack, GameContext& game)
    : PopupFrame(stack, game, {.title = "Time Travel Extravaganza", .size = kBoxSize}) {
    const auto icon = addIcon("recreateuniverse", top() + 40);
    icon->setScale(0.9);
    // Read after the scale is set, so that the texts below follow the icon's final height.
    const double y = icon->boundsInParent().yMax + 25;
    addText(text::DescriptionBig, "Go back in time and receive", y);
    addReward(y + 34);
    addTerms(y + 78);
    addClosingButton(button::Red, "NAH", {-kPairOffset, buttonLine()});
    addButton(button::Green, "LET'S!", {kPairOffset, buttonLine()}, [this] { confirm(); });
}

void ContentPopupRecreateUniverse::addReward(double y) {
    const Economy& economy = game().economy;
    const double bonus = economy.relicValue(keys::kPremiumCurrencyRelicBonus);
    // The number of the best purchased party model stands for one token per type: model 7 with a
    // relic bonus of 3 shows 10.
    const double tokens = economy.party.getBestPurchasedModel().model + bonus;

    const auto line = box().add<Group>();
    line->setAnchorChildren(true);
    line->setY(y);
    // With `anchorX` 1 the number ends at x 0, and the token's left edge, before its tilt, lies at
    // 11. The gap therefore stays the same however many digits the number has.
    line->insert(game().style.newText({.style = text::Reward, .label = fmt::format("{}", tokens), .anchorX = 1}));
    const auto token = line->insert(game().style.newImage({imageSheet, "icon_partytime"}));
    token->setPosition({11 + token->width() / 2, -3});
    token->setRotation(9);

    const std::string relics = bonus > 0 ? fmt::format(" + {} relic bonus", bonus) : "";
    addText(text::DescriptionTiny, "(1 per Party Upgrade type" + relics + ")", y + 28);
}

void ContentPopupRecreateUniverse::addTerms(double y) {
    for (const char* term :
         {"- You will lose all Party Stuff and Tap Upgrades", "- You will keep everything else, including diamonds"}) {
        // `anchorY` 0 makes `y` the upper edge of the term, so adding its height below places the
        // next one correctly even when this one wraps.
        const auto line = box().insert(game().style.newText({.style = text::DescriptionSmall,
                                                             .label = term,
                                                             .x = 4,
                                                             .y = y,
                                                             .width = 0.75 * kBoxSize.width,
                                                             .anchorY = 0}));
        y += line->height() + 3;
    }
}

void ContentPopupRecreateUniverse::closeButtonEvent() {
    game().library.analytics().sendEventHit("Restart", "Cancelled Restart");
    PopupFrame::closeButtonEvent();
}

void ContentPopupRecreateUniverse::confirm() {
    // The stored count is only read here, so a player with 0 travels behind them reports 1.
    const double journey = game().settings.readNumber(keys::kUniverseRecreatedCount, 0) + 1;
    game().library.analytics().sendEventHit("Restart", "Confirmed Restart", fmt::format("For the {}th time", journey),
                                            journey);
    game().audio.playSound(sounds::kSFXButton);
    // No callback is passed: the signal goes out at once and doesn't wait for the closing
    // animation.
    finish();
    notify(kRecreateUniverse);
}

}  // namespace game
