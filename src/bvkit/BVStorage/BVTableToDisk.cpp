#include "bvkit/BVStorage/BVTableToDisk.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVTableToDB.hpp"
#include "bvkit/BVStorage/BVTableToDiskCommon.hpp"
#include "bvkit/BVStorage/BVTableToFile.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

using engine::Directory;

BVTableToDiskCommon::Schema metadataSchema() {
    return {.className = "BVTableToDiskMetadata",
            .databaseName = "BVTableToDiskMetadata.db",
            .sql_create =
                "CREATE TABLE IF NOT EXISTS `bvtabletodiskmetadata` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, "
                "`filename` TEXT NOT NULL UNIQUE, `usedModulePath` TEXT NOT NULL);",
            .nameColumn = "filename",
            .textColumn = "usedModulePath",
            .findFailure = "BVTableToDiskMetadata: Failed to read",
            .saveFailure = "BVTableToDiskMetadata: Failed to write to"};
}

}  // namespace

BVTableToDisk::BVTableToDisk(BVCore& core, BVTableToDiskConfig config)
    : core_(core),
      primary_(config.primary.value_or(std::string(core.platform.simulator ? kTableToFilePath : kTableToDBPath))),
      fallbacks_(std::move(config.fallback)),
      database_(std::make_unique<BVTableToDB>(core)),
      files_(std::make_unique<BVTableToFile>(core)),
      metadata_(std::make_unique<BVTableToDiskCommon>(core, metadataSchema())) {
    engine::require(backend(primary_) != nullptr, "BVTableToDisk: invalid primary module");
    std::erase_if(fallbacks_, [this](const std::string& path) { return !backend(path); });
}

BVTableToDisk::~BVTableToDisk() = default;

std::optional<Json> BVTableToDisk::read(std::string_view filename, Directory directory,
                                        const std::optional<DefaultRecord>& fallback) {
    std::optional<Json> record = find({std::string(filename), directory});
    if (record || !fallback) return record;
    record = read(fallback->filename, fallback->directory.value_or(Directory::Documents));
    if (record) write(*record, filename, directory);
    return record;
}

Json BVTableToDisk::readObject(std::string_view filename, Directory directory) {
    std::optional<Json> record = read(filename, directory);
    if (record) reportWrongTypes(*this, filename, *record, Json::object(), directory);
    return record && record->is_object() ? std::move(*record) : Json::object();
}

void BVTableToDisk::reportDamage(std::string_view filename, std::string_view report, Directory directory) {
    core_.errors.sendErrorHit(std::string(report));
    const auto found = asRead_.find({std::string(filename), directory});
    if (found == asRead_.end()) return;
    if (directory != Directory::Resources)
        backend(found->second.backend)->keep(filename, directory, found->second.text);
    asRead_.erase(found);
}

void BVTableToDisk::write(const Json& data, std::string_view filename, Directory directory) {
    requireWritable(directory);
    if (wouldBuryUnreadRecord({std::string(filename), directory})) return;
    // The data goes first: metadata that names a backend without the newest record would hide that record.
    if (!backend(primary_)->write(data, filename, directory)) return;
    metadata_->use(directory, [&] { metadata_->save(filename, primary_); });
}

TableBackend* BVTableToDisk::backend(const std::string& path) {
    if (path == kTableToDBPath) return database_.get();
    if (path == kTableToFilePath) return files_.get();
    return core_.loader.require<TableBackend>(path);
}

std::optional<std::string> BVTableToDisk::lastWriter(const RecordKey& key) {
    if (key.second == Directory::Resources) return std::string(kTableToFilePath);
    std::optional<std::string> path;
    metadata_->use(key.second, [&] { path = metadata_->find(key.first); });
    if (!path || backend(*path)) return path;
    core_.errors.sendErrorHit(fmt::format("BVTableToDiskMetadata: Invalid module for '{}': {}", key.first, *path));
    return std::nullopt;
}

std::vector<std::string> BVTableToDisk::placesToLook(const std::optional<std::string>& writer, Directory directory) {
    std::vector<std::string> paths{writer.value_or(primary_)};
    const auto add = [&paths](std::string_view path) {
        if (std::ranges::count(paths, path) == 0) paths.emplace_back(path);
    };
    std::ranges::for_each(fallbacks_, add);
    if (directory == Directory::Resources) return paths;
    // An older record, or one that lost its metadata under another profile, is better than none.
    add(primary_);
    if (core_.runtime.files().exists(BVTableToDB::kDatabaseName, directory)) add(kTableToDBPath);
    return paths;
}

std::optional<Json> BVTableToDisk::find(const RecordKey& key) {
    const auto& [filename, directory] = key;
    unread_.erase(key);
    asRead_.erase(key);
    const std::optional<std::string> writer = lastWriter(key);
    const std::vector<std::string> paths = placesToLook(writer, directory);
    for (const std::string& path : paths) {
        std::optional<Json> record;
        try {
            record = backend(path)->fetch(filename, directory);
        } catch (const StoreUnreachable&) {
            unread_.try_emplace(key, path);
        }
        if (!record && path == writer) {
            core_.errors.sendErrorHit(
                fmt::format("BVTableToDisk: read for '{}' failed with saved module '{}'", filename, path));
        }
        if (!record) continue;
        if (path != paths.front()) {
            core_.errors.sendErrorHit(
                fmt::format("BVTableToDisk: fallback for '{}' found with module '{}'", filename, path));
        }
        if (directory != Directory::Resources) asRead_[key] = {path, engine::toJsonText(*record)};
        return record;
    }
    return std::nullopt;
}

bool BVTableToDisk::wouldBuryUnreadRecord(const RecordKey& key) {
    const auto unread = unread_.find(key);
    if (unread == unread_.end()) return false;
    try {
        if (backend(unread->second)->fetch(key.first, key.second)) {
            core_.errors.sendErrorHit(
                fmt::format("BVTableToDisk: '{}' was not read and is not overwritten", key.first));
            return true;
        }
    } catch (const StoreUnreachable&) {
        // Another backend may stay out of reach for good, and this write does not touch what it holds.
        if (unread->second == primary_) return true;
    }
    unread_.erase(unread);
    return false;
}

}  // namespace bvkit
