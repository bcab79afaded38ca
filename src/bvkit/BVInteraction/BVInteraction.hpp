/// One interaction: its criteria record the signals that they are named after, and decide whether it may act.
#pragma once

#include <string>
#include <vector>

#include "bvkit/BVInteraction/BVInteractionConfig.hpp"
#include "bvkit/BVInteraction/BVInteractionUsageData.hpp"

namespace bvkit {

class BVNotification;

class BVInteraction {
public:
    BVInteraction(BVCore& core, std::string interactionId, InteractionDefinition definition,
                  BVInteractionUsageData& usage);
    BVInteraction(const BVInteraction&) = delete;
    BVInteraction& operator=(const BVInteraction&) = delete;

    const std::string id;
    const InteractionDefinition config;
    UsageRecord usageData;

    /// From now on the criteria hear that centre, and no other.
    void init(BVNotification& notificationCenter);
    bool criteriaAreMet() const;
    void performAction(ActionParams params);
    void reset();

private:
    BVCore& core_;
    std::vector<engine::Subscription> notificationListeners_;
};

}  // namespace bvkit
