/// Shows the combo multiplier above the rhythm bar, for as long as one combo lasts.
#pragma once

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace game {

class MultiplierBadge final : public engine::Group, public bvkit::BVGameObject {
public:
    /// It stands on the side of the rhythm bar's target.
    MultiplierBadge(GameContext& game, int multiplier);

    void show(int multiplier);
    /// Turns into the look of the highest multiplier.
    void showMaximum(int multiplier);
    /// Drops out of sight and removes itself.
    void leave();

private:
    void onStart() override;
    void dress(bool isMaximum, int multiplier);
    /// Shrinks `node` away, runs `change` and grows it back.
    void swap(Node& node, Callback change);

    GameContext& game_;
    Ref<engine::Text> text_;
};

}  // namespace game
