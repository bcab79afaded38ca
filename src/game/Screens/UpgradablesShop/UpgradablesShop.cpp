/*
 * Keeps the list one model ahead of what the player owns. The constructor and each purchase of the
 * shop's own kind run the same row-adding step, which compares the rows already shown with the
 * best model owned. The row count is thus the only record of what has been shown, and nothing here
 * removes a row. The derived screen learns from the step's result whether the list grew.
 */
#include "game/Screens/UpgradablesShop/UpgradablesShop.hpp"

#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"

namespace game {
namespace {

constexpr double kColumnBarHeight = 25;
constexpr bvkit::TextStyle kInformationTags{kGameFont, 16, Colors::White};

}  // namespace

UpgradablesShop::UpgradablesShop(bvkit::BVContentStack& stack, GameContext& game, const ShopPlan& shop, Params params)
    : MenuScreen(stack, game, shop.menu, game.economy.models(shop.type).header(), std::move(params)),
      shop_(shop),
      manager_(game.economy.models(shop.type)) {
    addColumnBar();
    addList(1 + kColumnBarHeight);
    addMissingRows();
}

void UpgradablesShop::addColumnBar() {
    const Bounds body = bodyArea();
    const Point middle{body.center().x, body.yMin + 1 + kColumnBarHeight / 2};
    add<engine::Rect>(middle, Size{body.width(), kColumnBarHeight}, Colors::PurpleRhythmBar);
    const auto addCaption = [&](const char* caption, double column) {
        insert(
            game().style.newText({.style = kInformationTags, .label = caption, .x = middle.x + column, .y = middle.y}));
    };
    // Columns count from the middle of the bar: with a body 300 wide, 33 - 150 lands 117 left of
    // it.
    addCaption("ITEM", 33 - body.width() / 2);
    addCaption("PRICE", shop_.priceColumn(body.width()));
    if (shop_.showsBenefit()) addCaption("BENEFIT", ShopPlan::benefitColumn(body.width()));
}

bool UpgradablesShop::addMissingRows() {
    const auto [owned, ownsAll] = manager_.getBestPurchasedModel();
    // Owning up to model 3 asks for rows to 4; with all owned there is no next one.
    const int wanted = ownsAll ? owned : owned + 1;
    const int shown = list().rowCount();
    for (int model = shown + 1; model <= wanted; ++model) {
        list().addRow([this, model](Size size) { return newRow(model, size); });
    }
    return wanted > shown;
}

void UpgradablesShop::onStart() {
    MenuScreen::onStart();
    listen(kBoughtGenericItemNotification, &UpgradablesShop::boughtItemListener);
}

void UpgradablesShop::boughtItemListener(const BoughtItemInfo& item) {
    if (item.itemType != shop_.type) return;
    // An empty key means no lesson, and a finished one is not written again.
    if (!shop_.lessonKey.empty() && !game().settings.readBool(shop_.lessonKey, false)) {
        game().settings.write(shop_.lessonKey, true);
    }
    onBought(addMissingRows());
}

void UpgradablesShop::closeButtonEvent() {
    MenuScreen::closeButtonEvent();
    notify(kTutorialAction, TutorialInput::BackToGame);
}

}  // namespace game
