/*
 * Looks up typed tuning values, preferring the remote container once it has loaded and falling
 * back on defaults merged from a list of files. The defaults are read at the first lookup that
 * needs them and then kept. The getters differ in when they need one: tables always do, numbers
 * and strings only without a usable remote value, booleans only before the container has loaded.
 */
#include "bvkit/BVStorage/BVTagsManager.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"

namespace bvkit {
namespace {

/// Also names the files that held no record.
Json mergeDefaultFiles(BVCore& core, const std::vector<std::string>& fileList, std::vector<std::string>& unread) {
    Json merged = Json::object();
    for (const std::string& file : fileList) {
        const std::optional<Json> record = BVTableToFile(core).read(file, engine::Directory::Resources);
        if (record && record->is_object()) {
            // Later files win, and nested objects are merged instead of replaced: {"a":{"x":1}}
            // followed by {"a":{"y":2}} gives "a" both x and y.
            merged.update(*record, /*merge_objects=*/true);
        } else {
            unread.push_back(file);
        }
    }
    return merged;
}

}  // namespace

BVTagsManager::BVTagsManager(BVCore& core, const BVTagsManagerConfig& config)
    : core_(core), fileList_(config.fileList), container_(core, config) {}

TagTable BVTagsManager::getTable(const std::string& key) {
    // Fetched even when a remote table exists, because the result carries both; a missing default
    // therefore raises here in either case.
    const auto defaults = defaultValue(key, "table");
    const auto remote = container_.hasLoaded() ? container_.getTable(key) : nullptr;
    return {remote ? remote : defaults, defaults, core_.errors};
}

TagTable BVTagsManager::getDefaultTable(const std::string& key) {
    const auto defaults = defaultValue(key, "table");
    return {defaults, defaults, core_.errors};
}

double BVTagsManager::getNumber(const std::string& key) {
    const std::optional<double> remote = container_.hasLoaded() ? container_.getNumber(key) : std::nullopt;
    return remote ? *remote : defaultValue(key, "number")->get<double>();
}

std::string BVTagsManager::getString(const std::string& key) {
    // No container, no such key and an empty text all end up as "", so one check below covers
    // them.
    const std::string remote = container_.hasLoaded() ? container_.getString(key).value_or("") : "";
    return remote.empty() ? defaultValue(key, "string")->get<std::string>() : remote;
}

bool BVTagsManager::getBoolean(const std::string& key) {
    // A key that the loaded container lacks gives false, without a look at the defaults.
    if (container_.hasLoaded()) return container_.getBoolean(key).value_or(false);
    return defaultValue(key, "boolean")->get<bool>();
}

std::shared_ptr<const Json> BVTagsManager::defaultValue(std::string_view key, std::string_view type) {
    if (!defaults_) defaults_ = std::make_shared<const Json>(mergeDefaultFiles(core_, fileList_, unreadFiles_));
    const Json& value = engine::member(*defaults_, key);
    if (tagTypeName(value) != type) {
        std::string message =
            fmt::format("Default value with wrong type. Expected '{}', got '{}'", type, tagTypeName(value));
        // A null value may come from a file that was not merged, so the message names those files.
        if (value.is_null() && !unreadFiles_.empty()) {
            message +=
                fmt::format(" for '{}'; no record could be read from '{}'", key, fmt::join(unreadFiles_, "', '"));
        }
        throw engine::Error(message);
    }
    // Points at the value but shares ownership of the whole merged document, so a table handed out
    // stays valid without being copied.
    return {defaults_, &value};
}

}  // namespace bvkit
