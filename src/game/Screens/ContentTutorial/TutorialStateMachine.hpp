/// The course of the tutorial: what each step shows, locks and saves, and which input leads on from it.
#pragma once

#include <memory>

#include "bvkit/BVCore/BVStateMachine.hpp"
#include "game/Screens/ContentTutorial/GuidedHud.hpp"
#include "game/Screens/ContentTutorial/TutorialParamsForState.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

class TutorialDisplay;

class TutorialStateMachine {
public:
    /// Draws into `layer` whenever it has no open shop to draw into.
    TutorialStateMachine(GameContext& game, engine::Group& layer);

    /// The HUD that is locked and pointed at from now on. One is needed before `resume`.
    void setHud(GuidedHud& hud);
    /// Enters the saved step.
    void resume();

    TutorialStep state() const { return machine_.state(); }
    /// An input that the step does not wait for is dropped. The steps that follow one given with a shop are drawn in
    /// that shop, and slide with it.
    void transitionWithInput(TutorialInput input, engine::Group* shop = nullptr) {
        machine_.transitionWithInput(input, shop);
    }

private:
    using Machine = bvkit::BVStateMachine<TutorialStateMachine, TutorialStep, TutorialInput, engine::Group*>;

    static Machine::Definition definition();
    TutorialStep savedStep() const;

    void enter(engine::Group* shop);
    void leave(engine::Group*);
    void enterIdle();

    void showTutorialDisplay();
    void setUsableButtons(UsableButtons usable);

    GameContext& game_;
    engine::Group& layer_;
    GuidedHud* hud_ = nullptr;
    UsableButtons usable_ = UsableButtons::All;
    std::weak_ptr<engine::Node> shop_;
    std::weak_ptr<TutorialDisplay> tutorialDisplay_;
    Machine machine_;
};

}  // namespace game
