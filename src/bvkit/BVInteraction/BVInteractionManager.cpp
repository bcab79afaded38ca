#include "bvkit/BVInteraction/BVInteractionManager.hpp"

#include "bvkit/BVCore/BVCore.hpp"

namespace bvkit {

BVInteractionManager::BVInteractionManager(BVCore& core, BVTableToDisk& store, double versionCode)
    : core_(core), usageData_(core, store, versionCode) {}

void BVInteractionManager::init(const std::function<BVInteractionConfig()>& makeConfig) {
    try {
        for (auto& [id, definition] : makeConfig()) {
            addInteraction(id, std::move(definition));
        }
    } catch (const engine::Error& error) {
        core_.print(std::string("BVInteractionManager :: WARNING :: no configuration: ") + error.what());
    }
}

void BVInteractionManager::addInteraction(const std::string& id, InteractionDefinition definition) {
    const auto interaction = std::make_shared<BVInteraction>(core_, id, std::move(definition), usageData_);
    interactions_[id] = interaction;
    interaction->init(notificationCenter);
}

bool BVInteractionManager::perform(std::string_view id, ActionParams params) {
    const auto interaction = find(id);
    if (!interaction || !interaction->criteriaAreMet()) return false;
    interaction->performAction(std::move(params));
    return true;
}

void BVInteractionManager::reset(std::string_view id) {
    if (const auto interaction = find(id)) interaction->reset();
}

std::shared_ptr<BVInteraction> BVInteractionManager::find(std::string_view id) const {
    if (const auto found = interactions_.find(id); found != interactions_.end()) return found->second;
    core_.print("BVInteractionManager :: WARNING :: no such interaction \"" + std::string(id) + "\".");
    return nullptr;
}

}  // namespace bvkit
