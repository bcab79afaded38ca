/*
 * Fills the menu with one row for each relic the economy knows, and shows the balance of the
 * premium currency at the subtitle's place. A row's button checks the credits, applies the relic's
 * action, buys its product and then sends kPurchasedRelic, at which the screen reads the balance
 * again. Rows and screen never call each other: they share the economy and that signal.
 */
#include "game/Screens/ContentRelics/ContentRelics.hpp"

#include <fmt/core.h>

#include "bvkit/BVI18n/BVI18n.hpp"
#include "bvkit/BVLibrary.hpp"
#include "bvkit/BVShop/BVShop.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/MenuFrame/MenuRow.hpp"
#include "game/Screens/MenuFrame/TextFit.hpp"

namespace game {
namespace {

// Carries no amount, since the listener reads the balance for itself; so it may go out only after
// the purchase.
constexpr Signal<> kPurchasedRelic{"kPurchasedRelic"};

constexpr MenuPlan kMenu{
    .id = "Relics", .analyticsName = "Relics", .adPlacement = "RelicsScreen", .list = {{"kStopRelicCells"}, 75}};

constexpr std::string_view kIconSheet = engine::textOf<relicsResourcesFolder + "Relics-sheet.png">;
constexpr double kBalanceSize = 24;
/// The part of the holder that its token leaves free.
constexpr double kBalanceWidth = 54;

/// What the placeholders of a relic's description stand for.
bvkit::NamedValues valuesOf(const RelicInfo& relic) {
    if (const auto* bonus = std::get_if<RelicBonus>(&relic.action)) {
        return {{"value", bonus->value}, {"formattedValue", bonus->formattedValue()}};
    }
    // A relic's action that is neither kind makes std::get throw, so a new kind of action needs
    // its own branch above.
    const auto& boost = std::get<PartyModelBoost>(relic.action);
    return {{"name", boost.name}, {"multiplier", boost.multiplier}};
}

class RelicRow final : public MenuRow {
public:
    // The relic and its product are held by reference and must outlive the row, and the economy
    // must know the product by the relic's name for it.
    RelicRow(GameContext& game, Size size, const RelicInfo& relic)
        : MenuRow(game, size), relic_(relic), product_(*game.economy.products.getProduct(relic.product)) {
        addIcon({kIconSheet, relic.icon});
        addTexts(std::string(relic.name), game.library.i18n().t(relic.description, {.values = valuesOf(relic)}), 0.52);
        // The format drops trailing zeros, so a price of 50.0 reads "50".
        button_ = addButton(GeneralStylesheet::button::BuyPC,
                            fmt::format("{:.14g}", product_.chargedCreditsOfType(kCreditPremiumCurrency)),
                            buttonPosition(), onClickUnlessDragged([this] { buy(); }));
        checkMark_ = insert(game.style.newImage(GeneralStylesheet::image::AchievementsCheckMark, buttonPosition()));
        update();
    }

private:
    void update() {
        // The button and the check mark share one position, so just one of them may be visible.
        const bool owned = game().economy.products.alreadyBoughtProduct(product_);
        setColors(owned ? kTealRow : kPurpleRow);
        button_->setVisible(!owned);
        checkMark_->setVisible(owned);
    }

    void buy() {
        // Without enough credits nothing is applied or bought, and the popup opens instead.
        if (!game().economy.products.canBuyProductWithCredits(product_)) {
            return notify(kShowPopup, {popupMissingCreditsVelFile, MissingCreditsParams{.premiumCurrency = true}});
        }
        relic_.performAction(game().settings);
        game().library.shop().buy(&product_);
        // Asks for the ownership again, so it has to follow the purchase.
        update();
        notify(kPurchasedRelic);
    }

    const RelicInfo& relic_;
    const bvkit::Product& product_;
    Ref<bvkit::WidgetButton> button_;
    Ref<engine::Image> checkMark_;
};

}  // namespace

ContentRelics::ContentRelics(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : MenuScreen(stack, game, kMenu, RelicsInfo::header, std::move(params)) {
    const Point line = subtitlePosition();
    insert(game.style.newImage(GeneralStylesheet::image::PremiumCurrencyHolder, line));
    // Made without a label, which showBalance() fills in below.
    balance_ = insert(game.style.newText(
        {.style = bvkit::TextStyle{kGameFont, kBalanceSize, Colors::White}, .x = line.x - 9, .y = line.y}));
    showBalance();

    addList();
    for (const RelicInfo& relic : game.economy.relics.info) {
        // As relic is itself a reference, the capture leads to the element of the economy's list
        // and not to the loop's variable; that element must stay in place.
        list().addRow([&game, &relic](Size size) { return std::make_shared<RelicRow>(game, size, relic); });
    }
}

void ContentRelics::onStart() {
    MenuScreen::onStart();
    listen(kPurchasedRelic, &ContentRelics::showBalance);
}

void ContentRelics::showBalance() {
    const double tokens = game().economy.credits.getCredits(kCreditPremiumCurrency);
    setFittedText(*balance_, fmt::format("{:.14g}", tokens), kBalanceSize, kBalanceWidth);
}

}  // namespace game
