/// The bar along the top of the game screen: the menu button, the guests and their two rates, and the diamonds.
#pragma once

#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace bvkit {
class BVStateButton;
class UpdatableText;
struct ButtonStyle;
}  // namespace bvkit

namespace game {

class HudTopBar final : public engine::Group {
public:
    explicit HudTopBar(GameContext& game);

    void refresh();
    /// Switched off, the two buttons are dimmed and do nothing.
    void setEnabled(bool enabled);

    void menuButtonEvent();
    void hardCurrencyButtonEvent();

    /// Of the diamond on the diamond button, in content coordinates.
    Point diamondPosition() const;

private:
    Ref<bvkit::BVStateButton> addButton(const bvkit::ButtonStyle& style, Point position, const Callback& action);
    void addBalance();

    GameContext& game_;
    Ref<bvkit::BVStateButton> menuButton_;
    Ref<bvkit::BVStateButton> hardCurrencyButton_;
    Ref<engine::Text> totalMoneyText_;
    Ref<Node> moneyIcon_;
    Ref<engine::Text> coinsPerSecondText_;
    Ref<engine::Text> coinsPerTapText_;
    Ref<bvkit::UpdatableText> hardCurrencyText_;
    double rateWidth_ = 0;
};

}  // namespace game
