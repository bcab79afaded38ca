/// The row of shop buttons along the bottom of the game screen. Those of the three upgradable shops carry an alert
/// while the next model is affordable.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Signals.hpp"

namespace bvkit {
class WidgetButton;
}

namespace game {

/// From left to right.
enum class ShopButton { PartyUpgradables, TapUpgradables, CapacityUpgradables, PowerUps, Achievements, Relics };

class HudBottomBar final : public engine::Group, public bvkit::BVGameObject {
public:
    /// With the Relics button only once the tutorial has introduced it.
    explicit HudBottomBar(GameContext& game);

    /// Null for one that the bar does not have.
    bvkit::WidgetButton* getButtonByStyle(ShopButton name) const;
    /// Appends the button, unless the bar has it already, and spaces all of them anew.
    void addButton(ShopButton name, bool animated);
    /// Buttons that are switched off are dimmed. The exception is switched on.
    void setEnabled(bool enabled, std::optional<ShopButton> exception = {});

    void updateAlerts(double totalMoney);

private:
    struct Slot {
        ShopButton name;
        Ref<bvkit::WidgetButton> button;
        /// Null for a button without one.
        Ref<Node> alert;
        /// Of the first unit of the next model; nothing when guests cannot buy one.
        std::optional<double> nextModelPrice;
    };

    void onStart() override;
    Slot makeSlot(ShopButton name);
    double slotX(std::size_t slot) const;
    void slide(Node& node, double x, bool animated);
    void buildBestModelsTable();

    GameContext& game_;
    std::vector<Slot> slots_;
};

}  // namespace game
