/// Decides when a prompt may be put in front of the player. It holds the interactions and the centre that they hear.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bvkit/BVCore/BVNotification.hpp"
#include "bvkit/BVInteraction/BVInteraction.hpp"

namespace bvkit {

class BVInteractionManager {
public:
    BVInteractionManager(BVCore& core, BVTableToDisk& store, double versionCode);

    /// The interaction centre, which shares no listeners with the application's.
    BVNotification notificationCenter;

    /// Adds what `makeConfig` gives; nothing, after a printed message, when it throws.
    void init(const std::function<BVInteractionConfig()>& makeConfig);
    /// Replaces one of the same id.
    void addInteraction(const std::string& id, InteractionDefinition definition);

    /// Runs the action if every criterion holds, and gives whether they did.
    bool perform(std::string_view id, ActionParams params = {});
    void reset(std::string_view id);

private:
    /// Null, after a warning, when there is none. Shared, since its action may replace it.
    std::shared_ptr<BVInteraction> find(std::string_view id) const;

    BVCore& core_;
    BVInteractionUsageData usageData_;
    std::map<std::string, std::shared_ptr<BVInteraction>, std::less<>> interactions_;
};

}  // namespace bvkit
