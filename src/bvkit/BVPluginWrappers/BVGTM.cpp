#include "bvkit/BVPluginWrappers/BVGTM.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/TagContainer.hpp"

namespace bvkit {

BVGTM::BVGTM(BVCore& core, const BVTagsManagerConfig& config)
    : plugin_(core.runtime.device().find<engine::TagContainer>()) {
    if (!plugin_) {
        core.print("BVTagsManager :: Warning :: The plug-in BVNTagsManager is missing");
        return;
    }
    const std::string containerId = core.storeSelector.indexTable(config.containerId).value_or("");
    if (!containerId.empty()) {
        loaded_ = plugin_->init(containerId);
    } else if (!config.fileList.empty()) {
        core.errors.sendErrorHit(fmt::format("Missing GTM id for store '{}'.", core.storeSelector.currentStoreName()));
    }
}

std::shared_ptr<const Json> BVGTM::getTable(const std::string& key) {
    if (!plugin_) return nullptr;
    if (auto held = tables_[key].lock()) return held;

    std::optional<Json> decoded = engine::parseJson(plugin_->getTable(key).value_or(""));
    if (!decoded || !decoded->is_structured()) return nullptr;
    auto table = std::make_shared<const Json>(std::move(*decoded));
    tables_[key] = table;
    return table;
}

std::optional<std::string> BVGTM::getString(const std::string& key) {
    return plugin_ ? plugin_->getString(key) : std::nullopt;
}

std::optional<double> BVGTM::getNumber(const std::string& key) {
    return plugin_ ? plugin_->getNumber(key) : std::nullopt;
}

std::optional<bool> BVGTM::getBoolean(const std::string& key) {
    return plugin_ ? std::optional(plugin_->getBoolean(key)) : std::nullopt;
}

void BVGTM::pushString(const std::string& key, const std::string& value) {
    if (plugin_) plugin_->pushString(key, value);
}

void BVGTM::pushNumber(const std::string& key, double value) {
    if (plugin_) plugin_->pushNumber(key, value);
}

void BVGTM::pushBoolean(const std::string& key, bool value) {
    if (plugin_) plugin_->pushBoolean(key, value);
}

}  // namespace bvkit
