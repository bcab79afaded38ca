/// What every screen is lent. The start-up owns it and all that it names.
#pragma once

namespace bvkit {
class BVAchievementsManager;
class BVAudio;
class BVCore;
class BVFBService;
class BVLibrary;
class BVSettingsFile;
class BVStyle;
}  // namespace bvkit

namespace bvskel {
class SkeletonContext;
}

namespace game {

class Economy;

struct GameContext {
    /// For the services that few screens use: analytics, the shop, ads, prompts and the social client.
    bvkit::BVLibrary& library;
    bvkit::BVCore& core;
    bvkit::BVStyle& style;
    bvkit::BVAudio& audio;
    bvkit::BVSettingsFile& settings;
    bvskel::SkeletonContext& skeletons;
    bvkit::BVAchievementsManager& achievements;
    Economy& economy;
    bvkit::BVFBService& fbService;
    /// Gives the play field a button that pays the vans' whole capacity.
    bool debugModeEnabled = false;
};

}  // namespace game
