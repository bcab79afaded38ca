/// The kind of skeleton that the party's events use: one animation state, and one callback.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bvskel/BVSkeleton.hpp"
#include "game/Screens/GameContext.hpp"
#include "game/Vocabulary.hpp"

namespace game {

/// Is told the name of an animation, or of a loop, that has played to its end.
using AnimationEnd = std::function<void(std::string_view animation)>;

/// The state "Default".
bvskel::AnimationStateConfig defaultState(std::vector<std::string> animations, AnimationEnd onComplete);

Ref<bvskel::BVSkeleton> newSimpleSkeleton(GameContext& game, std::string json, std::vector<std::string> animations,
                                          AnimationEnd onComplete, bvskel::SkeletonCallbacks callbacks = {});

}  // namespace game
