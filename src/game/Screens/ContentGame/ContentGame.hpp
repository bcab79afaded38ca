/// The one play screen. It holds the game clock, the play field, the HUD and the stacks on which every menu and popup
/// opens, and carries out the requests that reach it by signal.
#pragma once

#include "bvkit/BVContents/BVContentStack.hpp"
#include "bvkit/BVCore/BVChronometer.hpp"
#include "game/Screens/ContentGame/GuestsCache.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Signals.hpp"

namespace game {

class Game;
class GameEnding;
class Hud;
class TutorialManager;

class ContentGame final : public bvkit::BVContent {
public:
    ContentGame(bvkit::BVContentStack& contentStack, GameContext& game);

    bvkit::BVContentStack& menuStack() { return *menuStack_; }
    bvkit::BVContentStack& popupStack() { return *popupStack_; }
    const TutorialManager& tutorial() const { return *tutorial_; }

private:
    void onStart() override;
    void onStop() override;
    void onPause() override { chronometer_.pause(); }
    void onResume() override { chronometer_.resume(); }

    void createGame(bool isRecreation);
    void destroyGame();
    void restartGame();

    void noteFirstPlay();
    void listenToRequests();
    void showMenu(const ContentRequest& request);
    void setBackgroundSound();

    GameContext& game_;
    bvkit::BVChronometer chronometer_;
    GuestsCache guestsCache_;
    /// Drawn by the HUD, which it outlives.
    Ref<bvkit::BVContentStack> menuStack_;
    Ref<Hud> hud_;
    Ref<Game> playField_;
    Ref<bvkit::BVContentStack> popupStack_;
    std::shared_ptr<TutorialManager> tutorial_;
    Ref<GameEnding> gameEnding_;
};

}  // namespace game
