/*
 * Runs the row of menu buttons at the bottom of the screen. slots_ records which buttons exist and
 * in what order, and layout, enabling and alerts all work from it. Alerts take two steps: each
 * purchase notification stores the price of the next model in its slot, and updateAlerts compares
 * those prices with the money at hand. A change of price therefore shows only at the next
 * updateAlerts.
 */
#include "game/Screens/ContentGame/HudBottomBar.hpp"

#include <algorithm>
#include <array>

#include "bvkit/BVContents/BVTouchLocker.hpp"
#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Constants.hpp"
#include "game/Managers/Economy.hpp"
#include "game/Screens/ContentGame/HudStylesheet.hpp"
#include "game/Screens/Motion.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {
namespace {

using namespace HudStylesheet;

constexpr double kButtonSize = 46;
constexpr double kButtonScale = 0.85;
constexpr double kButtonY = 1;
constexpr Point kAlertOffset{15, 9};

struct ButtonInfo {
    const bvkit::ButtonStyle& style;
    std::string_view menuPath;
    std::string_view shopType;
    /// What its alert watches.
    std::optional<ItemType> upgradables;
};

/// In the order of `ShopButton`.
constexpr std::array<ButtonInfo, 6> kButtonsInfo{{
    {button::PartyUpgradables, partyUpgradablesShopContentVelFile, "PartyUpgradable", ItemType::PartyUpgradable},
    {button::TapUpgradables, tapUpgradablesShopContentVelFile, "TapUpgradable", ItemType::TapUpgradable},
    {button::CapacityUpgradables, unlockablesShopContentVelFile, "CapacityUpgradable", ItemType::CapacityUpgradable},
    {button::PowerUps, powerupsShopContentVelFile, "Powerups"},
    {button::Achievements, achievementsContentVelFile, "Achievements"},
    {button::Relics, relicsContentVelFile, "Relics"},
}};

// The enum value is the index, so a new ShopButton needs its row at the same place. at() throws
// for a value that has no row.
const ButtonInfo& infoOf(ShopButton name) {
    return kButtonsInfo.at(static_cast<std::size_t>(name));
}

std::optional<double> nextModelPrice(const ModelsManager& models) {
    const auto [best, ownsAll] = models.getBestPurchasedModel();
    // No price means no alert: either nothing is left to buy, or the next model cannot be had for
    // soft currency.
    if (ownsAll || models.info(best + 1).hardCurrencyOnly) return std::nullopt;
    // Nothing of that model is owned, so its next unit is its first.
    return models.price(best + 1, Currency::Soft);
}

}  // namespace

HudBottomBar::HudBottomBar(GameContext& game) : BVGameObject(game.core), game_(game) {
    const auto& screen = game.core.screen;
    setPosition({screen.centerX, screen.screenBottom - 20});
    insert(game.style.newTiledImage({.image = image::BottomBorder, .width = screen.screenWidth}));
    bvkit::lockLocalTouch(*this);

    using enum ShopButton;
    for (const ShopButton name : {PartyUpgradables, TapUpgradables, CapacityUpgradables, PowerUps, Achievements}) {
        addButton(name, false);
    }
    // Until that tutorial is done the button is missing here, and Hud::addRelicsButton brings it
    // in later.
    if (game.settings.readBool(keys::kDidTimeMachineTutorial, false)) addButton(Relics, false);
    // Has to follow the buttons, since the prices are stored in their slots. Relics has no price,
    // so adding it later needs no rebuild.
    buildBestModelsTable();
}

void HudBottomBar::onStart() {
    listen(kBoughtGenericItemNotification, [this] { buildBestModelsTable(); });
    for (const Slot& slot : slots_) {
        // Set up once for every alert, hidden or not, so that updateAlerts has only the visibility
        // to change.
        if (slot.alert) transitionTo(*slot.alert, swinging(scaleTo(1, {.time = 1000ms, .easing = easing::inOutSine})));
    }
}

bvkit::WidgetButton* HudBottomBar::getButtonByStyle(ShopButton name) const {
    const auto slot = std::ranges::find(slots_, name, &Slot::name);
    return slot == slots_.end() ? nullptr : slot->button.get();
}

void HudBottomBar::addButton(ShopButton name, bool animated) {
    // A second request for the same button changes nothing, so the row holds no duplicates.
    if (getButtonByStyle(name)) return;
    slots_.push_back(makeSlot(name));
    // One more button narrows all the gaps, so every slot gets a new place. The new button is set
    // there directly, and the others slide if the change is animated.
    for (std::size_t index = 0; index < slots_.size(); ++index) {
        const Slot& slot = slots_[index];
        const bool slides = animated && slot.name != name;
        slide(*slot.button, slotX(index), slides);
        if (slot.alert) slide(*slot.alert, slotX(index) + kAlertOffset.x, slides);
    }
    if (!animated) return;
    Node& button = *slots_.back().button;
    button.setScale(kVanishingScale);
    // Begins after 600 ms and takes 400 ms, so it ends together with the 1,000 ms slide of the
    // neighbours.
    transitionTo(button, scaleTo(kButtonScale, {.time = 400ms, .delay = 600ms, .easing = easing::outBack}));
}

HudBottomBar::Slot HudBottomBar::makeSlot(ShopButton name) {
    const ButtonInfo& info = infoOf(name);
    // The row is captured by reference, which holds because the table is a constant that lives as
    // long as the program.
    const auto openMenu = [this, &info] { notify(kShowMenu, {info.menuPath, MenuParams{std::string(info.shopType)}}); };
    Slot slot{name, insert(game_.style.newButton({.style = info.style, .y = kButtonY, .onRelease = openMenu}))};
    slot.button->setScale(kButtonScale);
    if (info.upgradables) {
        // The x of 0 is provisional; addButton places the alert beside its button once the slot is
        // in the row.
        slot.alert = insert(game_.style.newImage(image::Alert, {0, kButtonY + kAlertOffset.y}));
        slot.alert->setScale(0.8);
        slot.alert->setVisible(false);
    }
    return slot;
}

double HudBottomBar::slotX(std::size_t slot) const {
    const double width = core().screen.screenWidth;
    const auto count = static_cast<double>(slots_.size());
    // Equal gaps lie between the buttons and at both ends. With a width of 320 and five buttons
    // the gap is (320 - 230) / 6 = 15, so the centres are at -122, -61, 0, 61 and 122 from the
    // middle of the bar.
    const double gap = (width - kButtonSize * count) / (count + 1);
    return -width / 2 + gap + kButtonSize / 2 + static_cast<double>(slot) * (gap + kButtonSize);
}

void HudBottomBar::slide(Node& node, double x, bool animated) {
    if (!animated) return node.setX(x);
    transitionTo(node, {.x = x, .time = 1000ms, .easing = easing::inOutQuad});
}

void HudBottomBar::setEnabled(bool enabled, std::optional<ShopButton> exception) {
    for (const Slot& slot : slots_) {
        // An empty exception equals no name, so with enabled false every button is dimmed.
        const bool on = enabled || slot.name == exception;
        slot.button->setEnabled(on);
        slot.button->setAlpha(on ? 1 : kDimmedAlpha);
    }
}

void HudBottomBar::buildBestModelsTable() {
    for (Slot& slot : slots_) {
        const auto type = infoOf(slot.name).upgradables;
        // Overwrites the old price even with none, which ends the alert of a shop where nothing is
        // left to buy.
        if (type) slot.nextModelPrice = nextModelPrice(game_.economy.models(*type));
    }
}

void HudBottomBar::updateAlerts(double totalMoney) {
    const bool allowed = game_.settings.readBool(keys::kDidBasicTutorial, false);
    for (const Slot& slot : slots_) {
        // The money must exceed the price: at a price of 100, 100 guests show no alert and 101 do.
        // Before the basic tutorial is done all alerts stay hidden.
        if (slot.alert) slot.alert->setVisible(allowed && slot.nextModelPrice && *slot.nextModelPrice < totalMoney);
    }
}

}  // namespace game
