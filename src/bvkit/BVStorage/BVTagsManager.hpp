/// Tuning values by key: from the remote container when it has loaded and has one, else from the default files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bvkit/BVPluginWrappers/BVGTM.hpp"
#include "bvkit/BVStorage/TagTable.hpp"

namespace bvkit {

/// A default that is needed and is missing, or of another type, raises: the default files are part of the build.
class BVTagsManager {
public:
    BVTagsManager(BVCore& core, const BVTagsManagerConfig& config);

    TagTable getTable(const std::string& key);
    double getNumber(const std::string& key);
    /// An empty remote text counts as none.
    std::string getString(const std::string& key);
    /// A loaded container has the last word, even when it lacks the key.
    bool getBoolean(const std::string& key);

    /// The default table alone, for a reader that finds the inside of a remote one unusable.
    TagTable getDefaultTable(const std::string& key);

    BVGTM& container() { return container_; }

private:
    /// Reads the default files at its first call.
    std::shared_ptr<const engine::Json> defaultValue(std::string_view key, std::string_view type);

    BVCore& core_;
    std::vector<std::string> fileList_;
    BVGTM container_;
    std::shared_ptr<const engine::Json> defaults_;
    /// The default files that hold no record.
    std::vector<std::string> unreadFiles_;
};

}  // namespace bvkit
