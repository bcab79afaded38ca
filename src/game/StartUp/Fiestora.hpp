/// The game's start-up: one pass that makes the library, the managers and the first screen, and owns them.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Subscription.hpp"

namespace engine {
class Runtime;
}

namespace bvkit {
class BVAchievementsManager;
class BVAchievementsReporter;
class BVContentStack;
class BVFBService;
class BVGameNetwork;
class BVLibrary;
}  // namespace bvkit

namespace bvskel {
class SkeletonContext;
}

namespace game {

class ContentGame;
class Economy;
class RectsCache;
struct GameContext;

class Fiestora {
public:
    explicit Fiestora(engine::Runtime& runtime);
    ~Fiestora();

    bvkit::BVLibrary& library() { return *library_; }
    bvskel::SkeletonContext& skeletons() { return *skeletons_; }
    Economy& economy() { return *economy_; }
    bvkit::BVAchievementsManager& achievements() { return *achievements_; }
    const RectsCache& ringSegments() const { return *ringSegments_; }
    GameContext& context() { return *context_; }
    /// Null while the loading screen shows.
    ContentGame* screen();

private:
    void startSocialServices();
    void startAchievements();
    void showGameScreen();
    /// Once, when the saves could not be read at the launch.
    void tellIfTheSavesAreLockedOut();
    /// Once for each spell of saves that keep failing.
    void tellWhenTheSavesKeepFailing();
    /// Once, when the saves turned out damaged and what could not be read was set aside.
    void tellWhenTheSavesAreSetAside();
    /// The alert whose texts are under `key` and " Title" or " Description".
    void showSavesAlert(std::string_view key);

    engine::Runtime& runtime_;
    // In the order of their making; they go in reverse.
    std::unique_ptr<bvkit::BVLibrary> library_;
    std::unique_ptr<bvkit::BVGameNetwork> gameNetwork_;
    std::unique_ptr<bvkit::BVFBService> fbService_;
    std::unique_ptr<RectsCache> ringSegments_;
    std::unique_ptr<bvskel::SkeletonContext> skeletons_;
    std::unique_ptr<Economy> economy_;
    std::unique_ptr<bvkit::BVAchievementsManager> achievements_;
    engine::Subscription achievementEvents_;
    std::unique_ptr<bvkit::BVAchievementsReporter> reporter_;
    std::unique_ptr<GameContext> context_;
    std::shared_ptr<bvkit::BVContentStack> contentStack_;
    engine::Subscription leaving_;
    engine::Subscription savesFailing_;
    engine::Subscription savesSetAside_;
};

}  // namespace game
