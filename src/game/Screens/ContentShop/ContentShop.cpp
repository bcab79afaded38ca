/*
 * Fills the store's list from the constant tables below: first the free offer, unless it has been
 * taken, and then the paid products. Each row is made by a callback that receives its size from
 * the list. From then on the rows look after prices, purchases and ownership by themselves.
 */
#include "game/Screens/ContentShop/ContentShop.hpp"

#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentShop/StoreRows.hpp"

namespace game {
namespace {

constexpr MenuPlan kMenu{.id = "Shop",
                         .analyticsName = "Shop",
                         .list = {{"kStopShopCells"}, 70},
                         .look = {.title = Colors::ShopTitle, .subtitle = Colors::ShopSubtitle},
                         .hidesWhenClosed = false};
constexpr ShopHeader kHeader{"shop_header", "header_icon_shop", "Store", "Any purchases also remove all ads"};

constexpr StoreEntry kFreeOffer{kProductHardCurrencyPackFreeFromFacebookShare, "Free Diamonds!",
                                "Receive free diamonds!", "icon_facebookgift"};
// The order here is the order on the screen. Each product name must be known to the economy, since
// a row looks its product up while it is built. The packs' amounts are not written here, because
// "%d" is filled in from the product.
constexpr StoreEntry kProducts[] = {
    {kProductHardCurrencyPack1, "%d Diamonds", "A pack of diamonds so you can PARTY HARD!", "icon_diamonds1"},
    {kProductHardCurrencyPack2, "%d Diamonds", "A huge pack of diamonds. Party even harder!", "icon_diamonds2"},
    {kProductHardCurrencyPack3, "%d Diamonds", "A SICK amount of diamonds for some hardcore party time!",
     "icon_diamonds3"},
    {kProductHardCurrencyPack4, "%d Diamonds", "So. Many. Diamonds. Is this for real!?", "icon_diamonds4"},
    {kProductHardCurrencyPack5, "%d Diamonds", "Just make the best party EVER! #BestDeal", "icon_diamonds5"},
    {kProductFasterGrowthSoftCurrency, "Double Up", "Gives you twice the ©/s forever!", "icon_doubleforever"},
    {kProductPartyGuide, "Party Optimizer", "Reveals the best cost-benefit among the upgrades you can buy.",
     "icon_partyguide"},
    {kProductRemoveAds, "Remove Ads", "Remove ads and support the devs!", "icon_noads"},
};

}  // namespace

ContentShop::ContentShop(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : MenuScreen(stack, game, kMenu, kHeader, std::move(params)) {
    // The list has to exist before rows are added to it.
    addList();
    // The offer waits for as long as it takes.
    if (!game.economy.products.alreadyBoughtProduct(kFreeOffer.productName)) {
        list().addRow([&game](Size size) { return std::make_shared<CellFreeOffer>(game, size, kFreeOffer); });
    }
    // Products that are already owned get a row too; it merely has no button. The captured entry
    // belongs to a constant table, so it outlives the loop.
    for (const StoreEntry& entry : kProducts) {
        list().addRow([&game, &entry](Size size) { return std::make_shared<CellProduct>(game, size, entry); });
    }
}

}  // namespace game
