/// Guides a new player through the first minutes, and later gives four lessons, each when its topic first matters.
/// It turns what happens in the game into the inputs of the tutorial's state machine, and stops once all is learnt.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "game/Screens/ContentTutorial/TutorialStateMachine.hpp"

namespace bvkit {
struct Product;
}

namespace game {

class TutorialManager final : public bvkit::BVGameObject {
public:
    /// `layer` lies above the HUD, the menus and the popups.
    TutorialManager(GameContext& game, engine::Group& layer);

    /// For each new HUD, and once before the start.
    void setHud(GuidedHud& hud) { machine_.setHud(hud); }

    TutorialStep step() const { return machine_.state(); }
    bool isTutorialEnabled() const { return step() != TutorialStep::Final; }

private:
    void onStart() override;
    void watchFirstRun();
    void watchLessons();
    void onPurchase(const bvkit::Product& product);
    void onMenuClosed();
    void transitionWithInput(TutorialInput input, engine::Group* shop = nullptr);

    bool isDone(std::string_view flag) const;
    bool canAffordFirstModel(ItemType type) const;

    GameContext& game_;
    TutorialStateMachine machine_;
};

}  // namespace game
