/*
 * Fills the shared shop frame with rows for the capacity models and shows the longest collection
 * time in the subtitle. One constant plan goes to the shop and to each of its rows, so both work
 * with the same item type, signals and icon sheet. The subtitle is written on construction and
 * again after a purchase, because a new van can change the total.
 */
#include "game/Screens/ContentUnlockablesShop/ContentUnlockablesShop.hpp"

#include <cmath>

#include <fmt/core.h>

#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/UpgradablesShop/UpgradableRow.hpp"

namespace game {
namespace {

constexpr ShopPlan kShop{.menu = {.id = "CapacityUpgradable",
                                  .analyticsName = "Party Vans",
                                  .adPlacement = "PartyVanScreen",
                                  .list = {{"kStopUnlockableCells"}, 70}},
                         .type = ItemType::CapacityUpgradable,
                         .opened = kOpenedCapacityUpgradablesShop,
                         .lessonKey = keys::kDidCapacityUpgradablesShopTutorial,
                         .iconSheet = engine::textOf<upgradablesResourcesFolder + "CapacityUpgradables-sheet.png">,
                         .hitLabel = "Party Van"};

/// "01h30m"
std::string hoursAndMinutes(Seconds time) {
    // Seconds are dropped before the split: 5430 seconds give 90 minutes, which read "01h30m".
    // Hours do not wrap at a day, so 25 hours read "25h00m".
    const double minutes = std::floor(time / 1min);
    return fmt::format("{:02.0f}h{:02.0f}m", std::floor(minutes / 60), std::fmod(minutes, 60));
}

class VanRow final : public UpgradableRow {
public:
    VanRow(GameContext& game, Size size, int model) : UpgradableRow(game, size, kShop, model) {
        // `model` must be the index of an existing van, since its value is taken straight away.
        const CapacityUpgradableModel van = game.economy.capacity.getModelByIndex(model).value();
        addTexts(std::string(van.name),
                 bvkit::TranslationOptions{.list = {hoursAndMinutes(van.maxTime)}}.fill(van.description));
        addPriceButtons(onClick([this] { buy(Currency::Soft); }), onClick([this] { buy(Currency::Hard); }));
        // The soft button of such a van stays hidden, so the other one moves to the middle of the
        // row.
        if (van.hardCurrencyOnly) hardButton().setY(0);
    }

private:
    void update() override {
        UpgradableRow::update();
        // Set after the base's update, so that these are the visibilities that last. An owned van
        // shows neither button.
        softButton().setVisible(isLocked() && !info().hardCurrencyOnly);
        hardButton().setVisible(isLocked());
    }
};

}  // namespace

ContentUnlockablesShop::ContentUnlockablesShop(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : UpgradablesShop(stack, game, kShop, std::move(params)) {
    showCollectionTime();
}

Ref<engine::Node> ContentUnlockablesShop::newRow(int model, Size size) {
    return std::make_shared<VanRow>(game(), size, model);
}

void ContentUnlockablesShop::showCollectionTime() {
    const CapacityUpgradablesManager& vans = game().economy.capacity;
    // The time follows the description directly, so a space between them has to be part of that
    // text.
    setSubtitle(std::string(vans.header().description) + hoursAndMinutes(vans.getMaximumTime()));
}

}  // namespace game
