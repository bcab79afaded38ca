/*
 * Passes each completion on to the platform's game service and to the social network, as far as
 * the achievement has an identifier or an address there.
 */
#include "bvkit/BVSocial/BVAchievementsReporter.hpp"

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVSocial/BVAchievementsManager.hpp"
#include "bvkit/BVSocial/BVFB.hpp"
#include "bvkit/BVSocial/BVGameNetwork.hpp"

namespace bvkit {

BVAchievementsReporter::BVAchievementsReporter(BVCore& core, BVGameNetwork& gameNetwork, BVFB& fb)
    : core_(core), gameNetwork_(gameNetwork), fb_(fb) {
    init();
}

void BVAchievementsReporter::init() {
    listening_ =
        core_.runtime.loop().subscribe<AchievementsEvent>([this](const AchievementsEvent& event) { report(event); });
}

void BVAchievementsReporter::report(const AchievementsEvent& event) {
    if (event.phase != AchievementsEvent::Phase::Completed) return;
    for (const Achievement* achievement : event.achievements) {
        // The event's flag is false while the game shows banners of its own, so the service is not
        // asked for a second one.
        if (const auto& id = achievement->achievementID) gameNetwork_.unlockAchievement(*id, {}, event.showBanner);
        // Login is checked at the time of the completion; without it the post is skipped, not kept
        // for later.
        if (achievement->facebookURL && fb_.didLogin()) fb_.postAchievement(*achievement->facebookURL);
    }
}

}  // namespace bvkit
