#include "game/Screens/ContentTutorial/TutorialDisplay.hpp"

#include "bvkit/BVStyle/BVStyle.hpp"
#include "game/Screens/ContentTutorial/TutorialStylesheet.hpp"

namespace game {

TutorialDisplay::TutorialDisplay(GameContext& game) : BVGameObject(game.core), game_(game) {
    // One that is drawn in a shop may go with that shop at any moment.
    onFinalize.add([this] { gameObject_stop(); });
}

Ref<engine::Node> TutorialDisplay::addArrowImage(Group& parent, const ArrowParams& params) {
    const auto axis = parent.add<Group>();
    axis->setPosition(params.tip);
    axis->setRotation(params.rotation);
    const auto arrow = axis->insert(game_.style.newImage(TutorialStylesheet::image::Arrow));
    arrow->setAnchor({0.5, 0});
    return arrow;
}

}  // namespace game
