/*
 * Sets up the shop of tap upgrades on top of the general income shop, and gives its rows a switch
 * for the model's instrument. The shop passes its plan and the economy's tap manager to the base,
 * and newRow() supplies the rows. A row keeps the switch and the manager in step by changing both
 * in setInstrument().
 */
#include "game/Screens/ContentTapUpgradablesShop/ContentTapUpgradablesShop.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/GeneralStylesheet.hpp"
#include "game/Managers/Economy.hpp"

namespace game {
namespace {

constexpr ShopPlan kShop{.menu = {.id = "TapUpgradable",
                                  .analyticsName = "Tap Upgrades",
                                  .adPlacement = "TapUpgradablesScreen",
                                  .list = {{"kStopTapUpgradableCells"}, 80}},
                         .type = ItemType::TapUpgradable,
                         .opened = kOpenedTapUpgradablesShop,
                         .lessonKey = keys::kDidTapUpgradablesShopTutorial,
                         .iconSheet = engine::textOf<upgradablesResourcesFolder + "TapUpgradables-sheet.png">,
                         .hitLabel = "Tap Upgrade",
                         .benefitUnit = "       /tap"};

class TapRow final : public IncomeRow {
public:
    TapRow(GameContext& game, const IncomeRowParams& params) : IncomeRow(game, params), manager_(game.economy.tap) {
        using namespace GeneralStylesheet::button;
        // Each face asks for the opposite of its own state: the one shown while the instrument is
        // on switches it off.
        instrumentToggle_ = insert(game.style.newStateButton(
            {.states = {{.state = true, .style = InstrumentToggleOn, .onEvent = switchTo(false)},
                        {.state = false, .style = InstrumentToggleOff, .onEvent = switchTo(true)}},
             .x = counter().x(),
             .y = counter().y() + 26}));
        instrumentToggle_->setVisible(!isLocked());
        // A model without a stored choice starts switched on, and that choice is handed to the
        // manager right away.
        if (!isLocked()) setInstrument(manager_.getEnableInstrument(model()).value_or(true));
    }

private:
    bvkit::ButtonCallback switchTo(bool enabled) {
        return onClickUnlessDragged([this, enabled] {
            game().audio.playSound(sounds::kSFXInstrumentToggle);
            setInstrument(enabled);
        });
    }

    // The only place where the instrument is switched, so that the button never shows anything but
    // what the manager was told.
    void setInstrument(bool enabled) {
        instrumentToggle_->setState(enabled);
        manager_.setEnableInstrument(model(), enabled);
    }

    void update() override {
        IncomeRow::update();
        // A model that has just been bought plays, even if it was switched off before a time travel.
        if (!isLocked() && !instrumentToggle_->isVisible()) setInstrument(true);
        // Has to come last: the line above takes a hidden switch to mean that the row was locked
        // until now. If the switch were shown first, a newly bought model would not be turned on;
        // without that test, every update would undo the player's choice to switch it off.
        instrumentToggle_->setVisible(!isLocked());
    }

    TapUpgradablesManager& manager_;
    Ref<bvkit::BVStateButton> instrumentToggle_;
};

}  // namespace

ContentTapUpgradablesShop::ContentTapUpgradablesShop(bvkit::BVContentStack& stack, GameContext& game, Params params)
    : IncomeShop(stack, game, kShop, game.economy.tap, std::move(params)) {}

// Makes this shop's own kind of row, with the parameters that the base prepares for the model.
Ref<engine::Node> ContentTapUpgradablesShop::newRow(int model, Size size) {
    return std::make_shared<TapRow>(game(), rowParams(model, size));
}

}  // namespace game
