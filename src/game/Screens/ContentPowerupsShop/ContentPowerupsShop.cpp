/*
 * Lists the powerups, each with its effect, its duration and a button that pays in the hard
 * currency. A row does not store whether its powerup runs: `update` asks the economy, and swaps
 * the button for the flag. `buy` activates the powerup and then sends a notification to which the
 * rows listen, so a purchase redraws them by the same path as a change made elsewhere.
 */
#include "game/Screens/ContentPowerupsShop/ContentPowerupsShop.hpp"

#include <cmath>

#include <fmt/core.h>

#include "bvkit/BVAnalytics/BVAnalytics.hpp"
#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/MenuFrame/MenuRow.hpp"

namespace game {
namespace {

constexpr MenuPlan kMenu{.id = "Powerups",
                         .analyticsName = "Powerups",
                         .adPlacement = "PowerupsScreen",
                         .list = {{"kStopPowerupCells"}, 75}};

constexpr std::string_view kIconSheet = engine::textOf<powerupsResourcesFolder + "Powerups-sheet.png">;
constexpr bvkit::ImageStyle kActiveFlag{GeneralStylesheet::imageSheet, "powerup_active"};
constexpr bvkit::TextStyle kActiveText{kGameFont, 16, Colors::PowerupActive};

/// In the largest unit that it fills: "2 hours", "1 minute".
std::string durationText(Milliseconds time) {
    const auto inUnits = [](double count, std::string_view unit) {
        return fmt::format("{:.0f} {}{}", std::floor(count), unit, count > 1 ? "s" : "");
    };
    // Goes from the largest unit down, and an exact unit counts as filled: 60 minutes give "1
    // hour", 59 give "59 minutes".
    if (time >= 1h) return inUnits(time / 1h, "hour");
    if (time >= 1min) return inUnits(time / 1min, "minute");
    return inUnits(time / 1s, "second");
}

std::string describe(const PowerupInfo& info) {
    // A multiplier of 7 for one minute on guests per second reads "Earns you 7x more ©/s for 1
    // minute!".
    return fmt::format("Earns you {:.0f}x more {} for {}!", info.multiplier,
                       info.type == PowerupType::GuestsPerSecond ? "©/s" : "© every tap", durationText(info.time));
}

class PowerupRow final : public MenuRow {
public:
    PowerupRow(GameContext& game, Size size, const Powerup& powerup) : MenuRow(game, size), powerup_(powerup) {
        const PowerupInfo& info = powerup.info;
        addIcon({kIconSheet, info.icon});
        addTexts(std::string(info.name), describe(info));
        // Prints a whole price without a decimal point: 20 gives "20", and 2.5 gives "2.5".
        hardButton_ = addButton(GeneralStylesheet::button::BuyHC, fmt::format("{:.14g}", info.price), buttonPosition(),
                                onClick([this] { buy(); }));
        // Shares the button's place, as `update` shows only one of the two at a time.
        activeFlag_ = add<Group>();
        activeFlag_->setPosition(buttonPosition());
        activeFlag_->insert(game.style.newImage(kActiveFlag));
        activeFlag_->insert(game.style.newText({.style = kActiveText, .label = "Active!", .y = -1}));
    }

private:
    void onStart() override {
        update();
        listen(kHudUpdateNotification, &PowerupRow::update);
        listen(kPowerupClocks, [this] { update(); });
    }

    void update() {
        const bool active = game().economy.powerups.isActive(powerup_);
        setColors(active ? kTealRow : kPurpleRow);
        hardButton_->setVisible(!active);
        activeFlag_->setVisible(active);
    }

    void buy() {
        Economy& economy = game().economy;
        const PowerupInfo& info = powerup_.info;
        // Leaves before anything is taken; a balance equal to the price is enough.
        if (economy.credits.getCredits(kCreditHardCurrency) < info.price) return showMissingDiamonds();

        economy.credits.removeCredits(kCreditHardCurrency, info.price);
        // Must come before the HUD notification, on which `update` reads whether the powerup is
        // active.
        economy.powerups.activate(powerup_);
        game().audio.playSound(sounds::kSFXBuyWithHC);
        notify(kHudUpdateNotification);
        const std::string name(info.name);
        notify(kBoughtGenericItemNotification, {.itemType = ItemType::Powerup, .name = name});
        game().library.analytics().sendEventHit("Game Event", "Activated Powerup", name);
    }

    const Powerup& powerup_;
    Ref<bvkit::WidgetButton> hardButton_;
    Ref<Group> activeFlag_;
};

}  // namespace

ContentPowerupsShop::ContentPowerupsShop(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : MenuScreen(stack, game, kMenu, PowerupsInfo::header, std::move(params)) {
    addList();
    for (const Powerup& powerup : game.economy.powerups.powerups()) {
        // Both captures refer to objects that outlast the loop's turn, but the powerups must stay
        // in place while the list can still make rows, and while those rows live.
        list().addRow([&game, &powerup](Size size) { return std::make_shared<PowerupRow>(game, size, powerup); });
    }
}

}  // namespace game
