#include "support/PowerCuts.hpp"

#include <algorithm>
#include <fstream>

#include <fcntl.h>
#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Files.hpp"

namespace support {
namespace {

namespace fs = std::filesystem;

/// Beyond this many unsynced name changes, only the newest are left out in every combination.
constexpr std::size_t kMostCombined = 10;

/// Whole, and without a trailing separator.
fs::path normal(const fs::path& path) {
    const fs::path full = fs::absolute(path).lexically_normal();
    return full.has_filename() ? full : full.parent_path();
}

}  // namespace

std::string nameOf(DiskModel model) {
    return model == DiskModel::StrictPosix ? "StrictPosix" : "Ext4Ordered";
}

void CrashState::applyTo(const fs::path& folder) const {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, contents] : files) {
        std::ofstream(folder / name, std::ios::binary) << contents;
    }
}

PowerCuts::PowerCuts(fs::path folder, std::set<std::string> asTheyStand)
    : folder_(normal(folder)), asTheyStand_(std::move(asTheyStand)) {}

int PowerCuts::open(const fs::path& path, int flags, mode_t mode) {
    const std::string name = followed(path);
    if (name.empty() || (flags & (O_WRONLY | O_RDWR)) == 0) return FileCalls::open(path, flags, mode);
    follow(name);
    beforeCall(fmt::format("open {}", name));
    const int descriptor = FileCalls::open(path, flags, mode);
    if (descriptor < 0) return descriptor;
    if (!disk_.names.contains(name)) {
        disk_.files[nextFile_] = {};
        disk_.names[name] = nextFile_;
        disk_.unsynced.push_back({.to = name, .file = nextFile_, .at = calls()});
        ++nextFile_;
    } else if ((flags & O_TRUNC) != 0) {
        disk_.files.at(disk_.names.at(name)).data.clear();
    }
    open_[descriptor] = disk_.names.at(name);
    return descriptor;
}

ssize_t PowerCuts::write(int descriptor, const void* data, std::size_t size) {
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return FileCalls::write(descriptor, data, size);
    beforeCall(fmt::format("write {} bytes", size));
    const ssize_t count = FileCalls::write(descriptor, data, size);
    if (count > 0) disk_.files.at(file->second).data.append(static_cast<const char*>(data), count);
    return count;
}

int PowerCuts::syncData(int descriptor) {
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return FileCalls::syncData(descriptor);
    beforeCall("sync data");
    const int result = FileCalls::syncData(descriptor);
    if (result == 0) {
        File& synced = disk_.files.at(file->second);
        synced.synced = synced.data;
        synced.syncedAt = calls();
    }
    return result;
}

int PowerCuts::close(int descriptor) {
    open_.erase(descriptor);
    return FileCalls::close(descriptor);
}

int PowerCuts::rename(const fs::path& from, const fs::path& to) {
    const std::string source = followed(from);
    const std::string target = followed(to);
    if (source.empty() || target.empty()) {
        engine::require(source.empty() && target.empty(), "PowerCuts: a rename into or out of the folder");
        return FileCalls::rename(from, to);
    }
    follow(source);
    follow(target);
    beforeCall(fmt::format("rename {} {}", source, target));
    const int result = FileCalls::rename(from, to);
    const auto moved = disk_.names.find(source);
    if (result != 0 || moved == disk_.names.end()) return result;
    const int file = moved->second;
    const bool replaced = disk_.names.contains(target);
    disk_.unsynced.push_back({.from = source,
                              .to = target,
                              .file = file,
                              .at = calls(),
                              .replaced = replaced,
                              .carried = disk_.files.at(file).data});
    disk_.names.erase(moved);
    disk_.names[target] = file;
    return result;
}

int PowerCuts::remove(const fs::path& path) {
    const std::string name = followed(path);
    if (name.empty()) return FileCalls::remove(path);
    follow(name);
    beforeCall(fmt::format("remove {}", name));
    const int result = FileCalls::remove(path);
    if (result == 0 && disk_.names.erase(name) > 0) disk_.unsynced.push_back({.from = name, .at = calls()});
    return result;
}

int PowerCuts::syncFolder(const fs::path& folder) {
    if (normal(folder) != folder_) return FileCalls::syncFolder(folder);
    beforeCall("sync folder");
    const int result = FileCalls::syncFolder(folder);
    if (result == 0) {
        for (const NameChange& change : disk_.unsynced) {
            if (!change.replaced || !disk_.files.contains(change.file)) continue;
            File& file = disk_.files.at(change.file);
            file.carried = change.carried;
            file.carriedAt = change.at;
        }
        disk_.syncedNames = disk_.names;
        disk_.unsynced.clear();
    }
    return result;
}

std::vector<CrashState> PowerCuts::states(DiskModel model) const {
    std::map<std::map<std::string, std::string>, CrashState> found;
    for (const Moment& moment : moments_) {
        addStates(moment, model, found);
    }
    addStates({disk_, othersNow(), calls(), log_.empty() ? "" : log_.back()}, model, found);
    std::vector<CrashState> states;
    for (auto& [files, state] : found) {
        states.push_back(std::move(state));
    }
    return states;
}

std::string PowerCuts::followed(const fs::path& path) const {
    const fs::path full = normal(path);
    const std::string name = full.filename().string();
    // Their drafts too.
    const bool standing =
        std::ranges::any_of(asTheyStand_, [&name](const std::string& kept) { return name.starts_with(kept); });
    return full.parent_path() == folder_ && !standing ? name : "";
}

void PowerCuts::follow(const std::string& name) {
    if (!followed_.insert(name).second) return;
    const std::optional<std::string> contents = engine::readFile(folder_ / name);
    if (!contents) return;
    disk_.files[nextFile_] = {.data = *contents, .synced = *contents};
    disk_.names[name] = disk_.syncedNames[name] = nextFile_++;
}

void PowerCuts::beforeCall(std::string call) {
    moments_.push_back({disk_, othersNow(), calls(), log_.empty() ? "" : log_.back()});
    log_.push_back(std::move(call));
}

std::map<std::string, std::string> PowerCuts::othersNow() const {
    std::map<std::string, std::string> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (followed_.contains(name) || !entry.is_regular_file()) continue;
        if (auto contents = engine::readFile(entry.path())) others.emplace(name, std::move(*contents));
    }
    return others;
}

void PowerCuts::addStates(const Moment& moment, DiskModel model,
                          std::map<std::map<std::string, std::string>, CrashState>& found) const {
    const Disk& disk = moment.disk;
    const std::vector<NameChange>& changes = disk.unsynced;
    const auto keep = [&](const std::vector<bool>& kept) {
        std::map<std::string, int> names = disk.syncedNames;
        // The newest data that a kept rename over a file carried, by file.
        std::map<int, const NameChange*> carriers;
        for (std::size_t index = 0; index < changes.size(); ++index) {
            const NameChange& change = changes[index];
            if (!kept[index]) continue;
            if (change.from.empty()) {
                names[change.to] = change.file;
                continue;
            }
            const auto moved = names.find(change.from);
            if (moved == names.end()) continue;
            const int file = moved->second;
            names.erase(moved);
            if (change.to.empty()) continue;
            names[change.to] = file;
            if (change.replaced && model == DiskModel::Ext4Ordered) carriers[file] = &change;
        }
        CrashState state{.calls = moment.calls, .lastCall = moment.lastCall, .files = moment.others};
        for (const auto& [name, number] : names) {
            const File& file = disk.files.at(number);
            // The newest of what was synced and what renames over files carried.
            const std::string* data = &file.synced;
            std::size_t at = file.syncedAt;
            if (model == DiskModel::Ext4Ordered && file.carriedAt > at) {
                data = &file.carried;
                at = file.carriedAt;
            }
            if (const auto carrier = carriers.find(number); carrier != carriers.end() && carrier->second->at > at)
                data = &carrier->second->carried;
            state.files[name] = *data;
        }
        // The moments come in order: the latest that leads to a state holds it to the most.
        std::map<std::string, std::string> files = state.files;
        found.insert_or_assign(std::move(files), std::move(state));
    };
    const std::size_t count = changes.size();
    // Kept in order, up to any one of them: under either model.
    for (std::size_t prefix = 0; prefix <= count; ++prefix) {
        std::vector<bool> kept(count, false);
        std::fill_n(kept.begin(), prefix, true);
        keep(kept);
    }
    if (model != DiskModel::StrictPosix) return;
    // In any combination; of many, the older ones are kept.
    const std::size_t combined = std::min(count, kMostCombined);
    for (std::size_t mask = 0; mask < (std::size_t{1} << combined); ++mask) {
        std::vector<bool> kept(count, true);
        for (std::size_t bit = 0; bit < combined; ++bit) {
            kept[count - combined + bit] = ((mask >> bit) & 1U) != 0;
        }
        keep(kept);
    }
}

}  // namespace support
