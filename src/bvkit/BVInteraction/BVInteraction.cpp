#include "bvkit/BVInteraction/BVInteraction.hpp"

#include <algorithm>

#include "bvkit/BVContents/Prompts/PromptSignals.hpp"
#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVInteraction::BVInteraction(BVCore& core, std::string interactionId, InteractionDefinition definition,
                             BVInteractionUsageData& usage)
    : id(std::move(interactionId)), config(std::move(definition)), usageData(usage.recordOf(id)), core_(core) {}

void BVInteraction::init(BVNotification& notificationCenter) {
    notificationListeners_.clear();
    for (const auto& entry : config.criteria) {
        const auto record = [this, &entry](const Json& payload) {
            engine::call(entry.second.update, usageData, entry.first, payload);
        };
        notificationListeners_.push_back(notificationCenter.registerListener(InteractionSignal{entry.first}, record));
    }
}

bool BVInteraction::criteriaAreMet() const {
    return std::ranges::all_of(config.criteria, [this](const auto& entry) {
        const auto& [name, criterion] = entry;
        return !criterion.condition || criterion.condition(usageData, name, criterion.target);
    });
}

void BVInteraction::performAction(ActionParams params) {
    if (!config.action) return;
    engine::call(config.beforeAction, *this);
    config.action->run(core_, std::move(params));
    engine::call(config.afterAction, *this);
}

void BVInteraction::reset() {
    for (const auto& [name, criterion] : config.criteria) {
        engine::call(criterion.reset, usageData, name);
    }
}

}  // namespace bvkit
