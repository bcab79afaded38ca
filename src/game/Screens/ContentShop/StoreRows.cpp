/*
 * Builds the store's two kinds of row on a common base, which finds the product, fills in the
 * texts and tells whether it can still be bought. A paid row refreshes its button on start, when
 * the online products have loaded and after a purchase. The free row hands its refresh to the
 * share popup instead. In both, the button is removed once the product is no longer for sale.
 */
#include "game/Screens/ContentShop/StoreRows.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "bvkit/ExternalLibraries/TranslationStore/TranslationOptions.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/MenuFrame/TextFit.hpp"

namespace game {
namespace {

constexpr std::string_view kSheet = engine::textOf<shopContentResourcesFolder + "ContentShop-sheet.png">;

// The system's font has the sign of every currency.
constexpr bvkit::ButtonStyle kIAPButton{.imageSheet = kSheet,
                                        .defaultImage = "bt_buywmoney_notpressed",
                                        .overImage = "bt_buywmoney_pressed",
                                        .fontSize = 11,
                                        .labelColor = {Colors::MoneyButton}};
constexpr bvkit::ButtonStyle kFreeActive{.imageSheet = kSheet,
                                         .defaultImage = "bt_getfree_notpressed",
                                         .overImage = "bt_getfree_pressed",
                                         .font = kGameFont,
                                         .fontSize = 15,
                                         .labelColor = {Colors::FreeOfferButton}};

constexpr RowColors kPaidRow{Colors::Purple, Colors::PurpleCellTitle, Colors::PurpleCellTitle};
constexpr RowColors kFreeRow{Colors::PurpleLight, Colors::White, Colors::White};

}  // namespace

StoreRow::StoreRow(GameContext& game, Size size, const StoreEntry& entry, const RowColors& colors)
    : MenuRow(game, size), product_(*game.economy.products.getProduct(entry.productName)) {
    // A pack that grants 80 turns "%d Diamonds" into "80 Diamonds".
    const bvkit::TranslationOptions diamonds{.list = {product_.purchasedCreditsOfType(kCreditHardCurrency)}};
    addIcon({kSheet, entry.iconName});
    addTexts(diamonds.fill(entry.title), diamonds.fill(entry.description));
    setColors(colors);
}

bool StoreRow::isForSale() const {
    // A consumable can be bought again and again, so an earlier purchase only counts against the
    // other products.
    return product_.consumable || !game().economy.products.alreadyBoughtProduct(product_);
}

CellProduct::CellProduct(GameContext& game, Size size, const StoreEntry& entry)
    : StoreRow(game, size, entry, kPaidRow) {}

void CellProduct::onStart() {
    update();
    // Prices may arrive after the row is on show, and the label then has to be set again.
    listen(bvkit::kNotificationLoadedOnlineProducts, &CellProduct::update);
    listen(bvkit::kNotificationDidBuy, &CellProduct::onBought);
}

void CellProduct::update() {
    if (!isForSale()) return engine::removeAndReset(button_);
    // As update() runs many times, the button is made only if there is none yet; otherwise buttons
    // would pile up on one another.
    if (!button_) button_ = addButton(kIAPButton, "", buttonPosition(), onClickUnlessDragged([this] { buy(); }));
    // Until the shop knows a localized price, the label is "buy".
    setFittedLabel(*button_, kIAPButton, game().library.shop().getLocalizedIAPPrice(product()).value_or("buy"));
}

void CellProduct::buy() {
    game().audio.playSound(sounds::kSFXButton);
    // The row does not change here, since onBought() reacts once the purchase is announced.
    game().library.shop().buy(&product(), {.isIAP = true});
}

void CellProduct::onBought(const bvkit::Product& bought) {
    // Refreshes before the names are compared, so the row checks its own ownership after each
    // announced purchase.
    update();
    // All eight paid rows hear of the purchase; without this check each of them would play the
    // sound.
    if (bought.name != product().name) return;
    // The doubling changes the income, which is therefore worked out again at once.
    if (bought.name == kProductFasterGrowthSoftCurrency) game().economy.party.updateGeneratedMoney();
    game().audio.playSound(sounds::kSFXBuyIAP);
}

CellFreeOffer::CellFreeOffer(GameContext& game, Size size, const StoreEntry& entry)
    : StoreRow(game, size, entry, kFreeRow) {
    button_ = addButton(kFreeActive, "FREE", buttonPosition(), onClickUnlessDragged([this] { offerToShare(); }));
    update();
}

void CellFreeOffer::offerToShare() {
    // The offer may have been taken since the button was drawn.
    if (!isForSale()) return;
    game().audio.playSound(sounds::kSFXButton);
    // This row does not listen for purchases, so the popup is given the means to refresh it.
    notify(kShowPopup, {popupFacebookShareVelFile, ShareOfferParams{guard([this] { update(); })}});
}

void CellFreeOffer::update() {
    // Only ever removes the button: an offer that has been taken does not come back in this row.
    if (!isForSale()) engine::removeAndReset(button_);
}

}  // namespace game
