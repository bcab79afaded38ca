// The game's start-up: one pass that makes the library, the managers and the first screen, and owns them.
#pragma once

#include <memory>

#include "engine/core/Subscription.hpp"

namespace engine {
class Runtime;
}

namespace bvkit {
class BVAchievementsManager;
class BVLibrary;
}  // namespace bvkit

namespace bvskel {
class SkeletonContext;
}

namespace game {

class Economy;

class Fiestora {
public:
    explicit Fiestora(engine::Runtime& runtime);
    ~Fiestora();

    bvkit::BVLibrary& library() { return *library_; }
    bvskel::SkeletonContext& skeletons() { return *skeletons_; }
    Economy& economy() { return *economy_; }
    bvkit::BVAchievementsManager& achievements() { return *achievements_; }

private:
    void startAchievements();

    engine::Runtime& runtime_;
    // In the order of their making; they go in reverse.
    std::unique_ptr<bvkit::BVLibrary> library_;
    std::unique_ptr<bvskel::SkeletonContext> skeletons_;
    std::unique_ptr<Economy> economy_;
    std::unique_ptr<bvkit::BVAchievementsManager> achievements_;
    engine::Subscription achievementEvents_;
};

}  // namespace game
