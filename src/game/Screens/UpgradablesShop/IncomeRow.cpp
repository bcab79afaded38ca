/*
 * Adds a unit count, a yield column and a best-buy mark to the common row, and turns touches on
 * the guests button into single or repeated purchases. The price buttons are made first, because
 * the title and the mark are placed from their left edge. Purchases go through
 * `UpgradableRow::buy`, whose HUD signal brings `update()` round again; that refreshes the count
 * and ends a held purchase once the guests run out.
 */
#include "game/Screens/UpgradablesShop/IncomeRow.hpp"

#include <fmt/core.h>

#include "bvkit/BVStorage/BVSettingsFile.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Screens/MenuFrame/TextFit.hpp"
#include "game/SettingsKeys.hpp"
#include "game/Util.hpp"

namespace game {
namespace {

// These sizes are named because fitting a text needs the full size again, besides the style that
// holds it.
constexpr double kQuantitySize = 16;
constexpr double kRevenueSize = 18;
constexpr bvkit::TextStyle kItemQuantity{kGameFont, kQuantitySize, Colors::HardCurrencyButton};
constexpr bvkit::TextStyle kItemRevenue{kGameFont, kRevenueSize};
constexpr bvkit::ImageStyle kPartyGuide{GeneralStylesheet::imageSheet, "like_balloon"};

/// One slot for the wait before a hold begins to buy, and then for the purchases.
constexpr const char* kBuyTimer = "BuyTimer";

}  // namespace

IncomeRow::IncomeRow(GameContext& game, const IncomeRowParams& params)
    : UpgradableRow(game, params.cellSize, params.shop, params.model) {
    // Smaller and higher than in other rows, to make room for the name.
    icon().setScale(0.92);
    icon().setY(-11);
    addPriceButtons([this](const bvkit::ButtonEvent& event) { softButtonEvent(event); },
                    onClickUnlessDragged([this] { buy(Currency::Hard); }));
    const double buttonsLeft = softButton().boundsInParent().xMin;
    // The name starts 7 from the row's left edge, so taking off 11 ends it 4 short of the buttons.
    addTitle(std::string(info().name), {left() + 7, 27}, buttonsLeft - left() - 11);
    addCounter();
    addBenefit(params);
    partyGuide_ = insert(game.style.newImage(kPartyGuide, {buttonsLeft - 5, 0}));
    partyGuide_->setAnchor({1, 0.5});
    // A row made after the last `kUpdatedBestProduct` has missed it, so its first state comes from
    // the params.
    partyGuide_->setVisible(params.bestProduct);
}

void IncomeRow::addCounter() {
    const Bounds picture = icon().boundsInParent();
    counter_ = insert(game().style.newImage(GeneralStylesheet::image::Counter));
    counter_->setPosition({picture.xMax + 3 + counter_->width() / 2, picture.yMin + 12});
    quantityText_ = insert(game().style.newText({.style = kItemQuantity, .x = counter_->x(), .y = counter_->y()}));
}

void IncomeRow::addBenefit(const IncomeRowParams& params) {
    constexpr double kColumnWidth = 72;
    const double column = ShopPlan::benefitColumn(params.cellSize.width);
    const std::string yield = formatHugeNumber(params.manager.getGeneratedMoneyForModel(model()), true);
    revenueText_ = insert(game().style.newText({.style = kItemRevenue, .x = column, .align = bvkit::Align::Center}));
    setFittedText(*revenueText_, fmt::format("+{}\n{}", yield, params.shop.benefitUnit), kRevenueSize, kColumnWidth);

    // The guest stands in the blanks that the second line begins with.
    const std::string_view unit = params.shop.benefitUnit;
    // Measures with the font size that the fitting above has settled on, so the yield must be set
    // before this is used.
    const auto widthOf = [&](std::string_view text) {
        const bvkit::TextStyle style{kGameFont, revenueText_->fontSize()};
        return game().style.newText({.style = style, .label = std::string(text)})->width();
    };
    const double unitLeft = column + widthOf(unit) / 2 - widthOf(unit.substr(unit.find('/')));
    // The text is centred on the row, so a quarter of its height down is the middle of the second
    // of its two lines.
    const auto guest =
        insert(game().style.newImage(GeneralStylesheet::image::GuestIcon, {unitLeft - 1, revenueText_->height() / 4}));
    guest->setAnchor({1, 0.5});
    guest->setScale(0.6);
}

void IncomeRow::onStart() {
    UpgradableRow::onStart();
    listen(kUpdatedBestProduct, [this](int best) { partyGuide_->setVisible(best == model()); });
}

void IncomeRow::update() {
    UpgradableRow::update();
    // A disabled button doesn't report the end of its press, so a running repeat has to be stopped
    // here. The base `update()` must come first, as it decides whether the button is enabled.
    if (!softButton().isEnabled()) stopTimer(kBuyTimer);
    // A locked row has only this button, in the middle; an owned one lifts it to make room for the
    // diamonds button.
    softButton().setY(isLocked() ? 0 : -18);
    partyGuide_->setY(softButton().y());
    hardButton().setVisible(!isLocked());
    hardButton().setEnabled(game().settings.readBool(keys::kDidBasicTutorial, false));
    revenueText_->setFillColor(isLocked() ? Colors::WhiteTransparent : Colors::TealCellTitle);

    counter_->setVisible(!isLocked());
    quantityText_->setVisible(!isLocked());
    setFittedText(*quantityText_, fmt::format("x{}", owned()), kQuantitySize, counter_->width() - 4);
}

void IncomeRow::softButtonEvent(const bvkit::ButtonEvent& event) {
    const Callback buyOne = [this] { buy(Currency::Soft); };
    const bool dragged = releaseIfDragged(event);
    if (dragged || event.isOver()) stopTimer(kBuyTimer);
    if (dragged) return;
    if (event.isClick()) buyOne();
    if (event.phase == TouchPhase::Began) {
        // A hold waits 400 ms, then buys every 80 ms, so the first repeat comes at about 480 ms. A
        // shorter tap ends the wait and buys through the click alone.
        startTimer(kBuyTimer, 400ms, [this, buyOne] { startTimer(kBuyTimer, 80ms, buyOne, kEndless); });
    }
}

}  // namespace game
