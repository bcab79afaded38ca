/// Passes each completed achievement on to the platform's game service and to the social network.
#pragma once

#include "engine/core/Subscription.hpp"

namespace bvkit {

class BVCore;
class BVFB;
class BVGameNetwork;
struct AchievementsEvent;

class BVAchievementsReporter {
public:
    /// Runs `init`.
    BVAchievementsReporter(BVCore& core, BVGameNetwork& gameNetwork, BVFB& fb);
    BVAchievementsReporter(const BVAchievementsReporter&) = delete;
    BVAchievementsReporter& operator=(const BVAchievementsReporter&) = delete;

    void init();
    void shutdown() { listening_.reset(); }

private:
    void report(const AchievementsEvent& event);

    BVCore& core_;
    BVGameNetwork& gameNetwork_;
    BVFB& fb_;
    engine::Subscription listening_;
};

}  // namespace bvkit
