/// A ring that fills clockwise around its percentage, and gives way to a check mark at 100.
#pragma once

#include <optional>
#include <vector>

#include "bvkit/BVCore/BVGameObject.hpp"
#include "engine/scene/Group.hpp"
#include "engine/scene/Text.hpp"
#include "game/Screens/ContentAchievements/RectsCache.hpp"
#include "game/Screens/GameContext.hpp"

namespace game {

class ProgressBar final : public engine::Group, public bvkit::BVGameObject {
public:
    static constexpr double kRadius = 22;

    ProgressBar(GameContext& game, RectsCache& cache, double percent);

    /// A check mark stays.
    void update(double percent);

private:
    void addBar();
    void removeBar();
    void addCheckMark();
    void onStop() override { removeBar(); }

    GameContext& game_;
    RectsCache& cache_;
    std::optional<double> percent_;
    /// One for each degree; empty once they have been given back.
    std::vector<Ref<engine::Rect>> rects_;
    Ref<Group> maskGroup_;
    Ref<engine::Text> percentageText_;
};

}  // namespace game
