/*
 * Covers the screen with a filled rectangle and an animation while kRestartGame is sent, then
 * hides again when the animation ends and reports the recreated universe.
 */
#include "game/Screens/ContentGame/GameEnding.hpp"

#include "bvkit/BVAudio/BVAudio.hpp"
#include "game/BVConfig/BVAudioConfig.hpp"
#include "game/Constants.hpp"
#include "game/Screens/ContentGame/ContentGameStylesheet.hpp"
#include "game/Screens/ContentGame/SimpleSkeleton.hpp"
#include "game/Screens/ScreenSignals.hpp"

namespace game {

GameEnding::GameEnding(GameContext& game) : BVGameObject(game.core), game_(game) {
    add<engine::Rect>(core().screen.center(), core().screen.size(), ContentGameStylesheet::fill::Ending);
    skeleton_ = adopt(
        insert(newSimpleSkeleton(game, std::string(engine::textOf<resourcesFolder + "GameEnding/game_ending.json">),
                                 {"animation"}, [this](std::string_view) { finish(); })));
    skeleton_->setPosition(core().screen.center());
    setVisible(false);
}

void GameEnding::animate() {
    setVisible(true);
    skeleton_->setAnimationByName("animation");
    // Sent only once the overlay is visible, so the reset happens beneath it.
    notify(kRestartGame);
}

// Runs when the animation completes. The overlay is hidden and not removed, so animate() can be
// called again.
void GameEnding::finish() {
    skeleton_->setToSetupPose();
    setVisible(false);
    notify(kUnlockContentGame);
    notify(kRecreatedUniverse);
    game_.audio.playSound(sounds::kSFXCrowdLoop1);
}

}  // namespace game
