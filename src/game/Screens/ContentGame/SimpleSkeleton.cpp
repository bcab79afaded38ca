/*
 * Builds a skeleton with a single animation state, and reduces the end of each animation to a call
 * that passes on only its name.
 */
#include "game/Screens/ContentGame/SimpleSkeleton.hpp"

namespace game {

bvskel::AnimationStateConfig defaultState(std::vector<std::string> animations, AnimationEnd onComplete) {
    // The state keeps its own copy of the callback, so what the callback refers to has to live as
    // long as the skeleton can play.
    return {.name = "Default",
            .animations = std::move(animations),
            .onComplete = [onComplete](bvskel::BVSkeleton&, bvskel::TrackEntry& entry, int, int) {
                onComplete(entry.animation->name);
            }};
}

Ref<bvskel::BVSkeleton> newSimpleSkeleton(GameContext& game, std::string json, std::vector<std::string> animations,
                                          AnimationEnd onComplete, bvskel::SkeletonCallbacks callbacks) {
    return std::make_shared<bvskel::BVSkeleton>(
        game.skeletons,
        bvskel::BVSkeletonConfig{.json = std::move(json),
                                 .animationStates = {defaultState(std::move(animations), std::move(onComplete))},
                                 .callbacks = std::move(callbacks)});
}

}  // namespace game
