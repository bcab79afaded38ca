/// The heads-up display: everything that lies over the play field and under the popups, the menus included.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "game/Screens/ContentTutorial/GuidedHud.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace bvkit {
class BVChronometer;
class BVContentStack;
}  // namespace bvkit

namespace game {

class HudBottomBar;
class HudTopBar;
class MultiplierBadge;
class RhythmBar;

class Hud final : public engine::Group, public bvkit::BVGameObject, public GuidedHud {
public:
    /// Draws `menuStack` under its bars. The stack outlives the HUD, so its owner detaches it before removing this.
    Hud(GameContext& game, Ref<bvkit::BVContentStack> menuStack, const bvkit::BVChronometer& chronometer);

    /// Drawn here, and run by whoever adopts it.
    RhythmBar& rhythmBar() { return *rhythmBar_; }

    void setUsableButtons(UsableButtons usable) override;
    Point addRelicsButton() override;
    Point partyStuffButtonCenter() const override;
    Bounds timeTravelButtonBounds() const override;

private:
    void onStart() override;
    void refresh();
    void publishStats() const;

    void addTimeTravelButton();
    void checkEndGameCondition();
    void fadeOutTimeTravelButton();

    void showMultiplier(int multiplier);
    void showLabel(const FloatingLabel& request);
    void flyDiamond(const DiamondPose& start, const Callback& onArrival);

    GameContext& game_;
    Ref<RhythmBar> rhythmBar_;
    Ref<Node> recreateUniverseButton_;
    Ref<HudBottomBar> bottomBar_;
    Ref<HudTopBar> topBar_;
    /// Null between combos.
    Ref<MultiplierBadge> badge_;
    /// A purchase is announced before its manager has counted it, so its check waits for the next refresh.
    bool shouldCheckEndGame_ = false;
};

}  // namespace game
