/*
 * Sets up an income shop for party upgrades: the plan gives the base class its texts and item
 * type, and `newRow` supplies rows that also send a notification about the crowd's sound after a
 * purchase in the soft currency.
 */
#include "game/Screens/ContentPartyUpgradablesShop/ContentPartyUpgradablesShop.hpp"

#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"

namespace game {
namespace {

constexpr ShopPlan kShop{.menu = {.id = "PartyUpgradable",
                                  .analyticsName = "Party Stuff",
                                  .adPlacement = "PartyUpgradablesScreen",
                                  .list = {{"kStopPartyUpgradableCells"}, 80}},
                         .type = ItemType::PartyUpgradable,
                         .opened = kOpenedPartyUpgradablesShop,
                         .iconSheet = engine::textOf<upgradablesResourcesFolder + "PartyUpgradables-sheet.png">,
                         .hitLabel = "Party Stuff",
                         .benefitUnit = "   /s"};

// Adds only the reaction to a purchase; the rest of the row is the base's.
class PartyRow final : public IncomeRow {
public:
    PartyRow(GameContext& game, const IncomeRowParams& params) : IncomeRow(game, params) {}

private:
    void onBought(Currency currency) override {
        // Diamonds buy only what is owned already, so they never make the party larger.
        if (currency == Currency::Soft) notify(kSetCrowdSound);
    }
};

}  // namespace

ContentPartyUpgradablesShop::ContentPartyUpgradablesShop(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : IncomeShop(stack, game, kShop, game.economy.party, std::move(params)) {}

// C++ does not reach this override from the base's constructor, so the rows have to be made after
// that has finished.
Ref<engine::Node> ContentPartyUpgradablesShop::newRow(int model, Size size) {
    return std::make_shared<PartyRow>(game(), rowParams(model, size));
}

}  // namespace game
