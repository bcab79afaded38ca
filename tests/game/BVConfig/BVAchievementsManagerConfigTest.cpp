/*
 * Buys out the shops of a running game and checks which achievements that earns, first by counting
 * the reported hits and then by listing what is still open after a crash. buyEverything works on
 * the game's own economy through a temporary MoneyManager, which turns purchase announcements into
 * achievement progress.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bvkit/BVEconomy/BVCredits.hpp"
#include "game/BVConfig/BVAchievementsManagerConfig.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Managers/MoneyManager.hpp"
#include "game/StartUp/Fiestora.hpp"
#include "support/Playthrough.hpp"

namespace game {
namespace {

struct NoGuests : GuestSource {
    void startGuests() override {}
    void spawnGuest() override {}
};

void buyEverything(Economy& economy) {
    // The till keeps using the guest source, so the source is declared first and destroyed last.
    NoGuests guests;
    MoneyManager till(economy, guests);
    till.gameObject_start();
    // Balances far above any price keep buy from refusing, which would make bought.value() throw.
    economy.credits.setCredits(kCreditSoftCurrency, 1e200);
    economy.credits.setCredits(kCreditHardCurrency, 1e9);
    for (const ItemType type : {ItemType::PartyUpgradable, ItemType::TapUpgradable, ItemType::CapacityUpgradable}) {
        ModelsManager& shop = economy.models(type);
        for (int model = 1; model <= shop.getNumModels(); ++model) {
            // Models sold for hard currency alone would refuse the soft one, so the currency is
            // chosen per model.
            const auto bought = shop.buy(model, shop.info(model).hardCurrencyOnly ? Currency::Hard : Currency::Soft);
            // The till takes each announcement for one more unit.
            for (int unit = 0; unit < 100; ++unit)
                till.notify(kBoughtGenericItemNotification, bought.value());
        }
    }
    for (const PowerupInfo& powerup : PowerupsInfo::info) {
        till.notify(kBoughtGenericItemNotification, {.itemType = ItemType::Powerup, .name = std::string(powerup.name)});
    }
}

TEST(BVAchievementsManagerConfigTest, TheShopsAndTheBalanceEarnTheirAchievementsForGood) {
    support::Playthrough play;
    buyEverything(play.game().economy());
    // Leaves a little over a second for the reports that the game makes on its timers, such as the
    // one on the balance.
    play->wait(1100ms);
    EXPECT_EQ(std::ranges::count_if(play->journal().entries("hit"),
                                    [](const Json& hit) { return hit.at("category") == "BV-Achievement"; }),
              13);

    // Nothing is saved by an orderly exit here, so an achievement missing from the open list must
    // have been stored when it was earned.
    play.crashAndRestart();
    std::vector<std::string> open;
    for (const bvkit::Achievement* each : play.game().achievements().getCurrentAchievements())
        open.push_back(each->id);
    EXPECT_THAT(open, testing::ElementsAre("Party Orvello", "Drop the bass", "You got mail", "Alternate Timeline",
                                           "Extravaganza Eleganza"));
}

}  // namespace
}  // namespace game
