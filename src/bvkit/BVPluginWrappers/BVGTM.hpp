/// The wrapper of the tag-manager plug-in. It opens the container of the build's store, and does nothing without the
/// plug-in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bvkit/BVCore/BVConfigSelectorByStore.hpp"
#include "engine/core/Json.hpp"

namespace engine {
class TagContainer;
}

namespace bvkit {

class BVCore;

struct BVTagsManagerConfig {
    /// Empty for a store without a container.
    PerStore<std::string> containerId;
    /// The resources that hold the default values; later ones override earlier ones.
    std::vector<std::string> fileList;
};

class BVGTM {
public:
    BVGTM(BVCore& core, const BVTagsManagerConfig& config);

    /// Settled when the container is opened; one that becomes ready later is not used in this run.
    bool hasLoaded() const { return loaded_; }

    /// Null when there is none or its text is no table. It is decoded again only once every holder has let it go.
    std::shared_ptr<const engine::Json> getTable(const std::string& key);
    std::optional<std::string> getString(const std::string& key);
    std::optional<double> getNumber(const std::string& key);
    std::optional<bool> getBoolean(const std::string& key);

    void pushString(const std::string& key, const std::string& value);
    void pushNumber(const std::string& key, double value);
    void pushBoolean(const std::string& key, bool value);

private:
    engine::TagContainer* plugin_;
    bool loaded_ = false;
    std::map<std::string, std::weak_ptr<const engine::Json>> tables_;
};

}  // namespace bvkit
