/*
 * Records the calls that change files in one folder and works out what a power cut at each moment
 * could have left there. Before such a call it stores a copy of its model disk, then passes the
 * call to the real system and, on success, updates the model: data written, data synced, and name
 * changes that await a folder sync. `states` goes through the stored moments under one disk model,
 * chooses which unsynced changes survived, and merges equal outcomes. One mutex guards the model
 * and the log.
 */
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

/// For the moment after the last call: every file may have been in the middle of a sync.
constexpr int kAnyFile = -1;

/// Whole, and without a trailing separator.
fs::path normal(const fs::path& path) {
    const fs::path full = fs::absolute(path).lexically_normal();
    // A trailing separator leaves an empty last part, so "/a/b/" becomes "/a/b" and equal folders
    // compare equal.
    return full.has_filename() ? full : full.parent_path();
}

}  // namespace

std::string nameOf(DiskModel model) {
    switch (model) {
        case DiskModel::StrictPosix: return "StrictPosix";
        case DiskModel::Ext4Ordered: return "Ext4Ordered";
        case DiskModel::TornWrites: return "TornWrites";
        case DiskModel::LostSectors: return "LostSectors";
    }
    return "";
}

std::string nameOf(const ProfileOnDisk& cut) {
    const bool phone = std::get<host::Profile>(cut) == host::Profile::Phone;
    return (phone ? "Phone_" : "Simulator_") + nameOf(std::get<DiskModel>(cut));
}

void CrashState::applyTo(const fs::path& folder) const {
    // Whatever the folder held is deleted first, so that it ends up with the files of this state
    // and nothing else.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, contents] : files) {
        std::ofstream(folder / name, std::ios::binary) << contents;
    }
}

PowerCuts::PowerCuts(fs::path folder, std::set<std::string> asTheyStand)
    : folder_(normal(folder)), asTheyStand_(std::move(asTheyStand)) {}

int PowerCuts::open(const fs::path& path, int flags, mode_t mode) {
    const std::scoped_lock lock(mutex_);
    const std::string name = followed(path);
    // An open without write access changes nothing that a cut could undo, so it is neither logged
    // nor tied to a file of the model.
    if (name.empty() || (flags & (O_WRONLY | O_RDWR)) == 0) return FileCalls::open(path, flags, mode);
    // This has to come before the real call, which may create or empty the file: the old contents
    // are read while they are still there.
    follow(name);
    beforeCall(fmt::format("open {}", name));
    const int descriptor = FileCalls::open(path, flags, mode);
    if (descriptor < 0) return descriptor;
    if (!disk_.names.contains(name)) {
        // A new file starts with no data, written or synced, and its name counts as unsynced until
        // the folder is synced.
        disk_.files[nextFile_] = {};
        disk_.names[name] = nextFile_;
        disk_.unsynced.push_back({.to = name, .file = nextFile_, .at = calls()});
        ++nextFile_;
    } else if ((flags & O_TRUNC) != 0) {
        // Only the written data is emptied. The synced data stays, because a cut may still bring
        // it back.
        disk_.files.at(disk_.names.at(name)).data.clear();
    }
    // The descriptor leads to the file's number and not to its name, so writes after a rename
    // still reach the right file.
    open_[descriptor] = disk_.names.at(name);
    return descriptor;
}

ssize_t PowerCuts::write(int descriptor, const void* data, std::size_t size) {
    const std::scoped_lock lock(mutex_);
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return FileCalls::write(descriptor, data, size);
    beforeCall(fmt::format("write {} bytes", size));
    const ssize_t count = FileCalls::write(descriptor, data, size);
    // Only the bytes that the system accepted enter the model, so a short write counts for just
    // its part.
    if (count > 0) disk_.files.at(file->second).data.append(static_cast<const char*>(data), count);
    return count;
}

ssize_t PowerCuts::writeAt(int descriptor, const void* data, std::size_t size, off_t offset) {
    const std::scoped_lock lock(mutex_);
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return FileCalls::writeAt(descriptor, data, size, offset);
    beforeCall(fmt::format("write {} bytes at {}", size, offset));
    const ssize_t count = FileCalls::writeAt(descriptor, data, size, offset);
    if (count <= 0) return count;
    std::string& written = disk_.files.at(file->second).data;
    const auto start = static_cast<std::size_t>(offset);
    // A gap past the old end reads as zeros: 4 bytes at offset 10 of a 6-byte file make it 14
    // long, with bytes 6 to 9 zero.
    if (written.size() < start + count) written.resize(start + count, '\0');
    written.replace(start, count, static_cast<const char*>(data), count);
    return count;
}

int PowerCuts::truncate(int descriptor, off_t size) {
    const std::scoped_lock lock(mutex_);
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return FileCalls::truncate(descriptor, size);
    beforeCall(fmt::format("truncate at {}", size));
    const int result = FileCalls::truncate(descriptor, size);
    if (result == 0) disk_.files.at(file->second).data.resize(static_cast<std::size_t>(size), '\0');
    return result;
}

int PowerCuts::syncData(int descriptor) {
    const std::scoped_lock lock(mutex_);
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return FileCalls::syncData(descriptor);
    // The moment remembers which file is being synced, since a cut during this call can leave that
    // file partly written.
    beforeCall("sync data", file->second);
    const int result = FileCalls::syncData(descriptor);
    if (result == 0) {
        File& synced = disk_.files.at(file->second);
        // Only the data becomes durable here; a new or changed name still waits for the folder
        // sync.
        synced.synced = synced.data;
        synced.syncedAt = calls();
    }
    return result;
}

int PowerCuts::close(int descriptor) {
    const std::scoped_lock lock(mutex_);
    // The system reuses descriptor numbers, so a leftover entry would credit another file's writes
    // to this one.
    open_.erase(descriptor);
    return FileCalls::close(descriptor);
}

int PowerCuts::rename(const fs::path& from, const fs::path& to) {
    const std::scoped_lock lock(mutex_);
    const std::string source = followed(from);
    const std::string target = followed(to);
    if (source.empty() || target.empty()) {
        // The model knows one folder, so both names must be followed or neither. A name that
        // `asTheyStand_` covers counts as not followed here too.
        engine::require(source.empty() && target.empty(), "PowerCuts: a rename into or out of the folder");
        return FileCalls::rename(from, to);
    }
    // Both files are read in before the real rename, after which the target's old contents would
    // be gone.
    follow(source);
    follow(target);
    beforeCall(fmt::format("rename {} {}", source, target));
    const int result = FileCalls::rename(from, to);
    const auto moved = disk_.names.find(source);
    // A failed rename, or a source that the model does not hold, leaves the model as it was,
    // though the call stays in the log.
    if (result != 0 || moved == disk_.names.end()) return result;
    const int file = moved->second;
    const bool replaced = disk_.names.contains(target);
    // The entry takes a copy of the data written so far, because later writes to the file must not
    // change what this rename carried.
    disk_.unsynced.push_back({.from = source,
                              .to = target,
                              .file = file,
                              .at = calls(),
                              .replaced = replaced,
                              .carried = disk_.files.at(file).data});
    // The replaced file loses its name but stays among the files, since the synced names may still
    // lead to it after a cut.
    disk_.names.erase(moved);
    disk_.names[target] = file;
    return result;
}

int PowerCuts::remove(const fs::path& path) {
    const std::scoped_lock lock(mutex_);
    const std::string name = followed(path);
    if (name.empty()) return FileCalls::remove(path);
    follow(name);
    beforeCall(fmt::format("remove {}", name));
    const int result = FileCalls::remove(path);
    // A change without `to` is a removal, as one without `from` is a new file.
    if (result == 0 && disk_.names.erase(name) > 0) disk_.unsynced.push_back({.from = name, .at = calls()});
    return result;
}

int PowerCuts::syncFolder(const fs::path& folder) {
    const std::scoped_lock lock(mutex_);
    if (normal(folder) != folder_) return FileCalls::syncFolder(folder);
    beforeCall("sync folder");
    const int result = FileCalls::syncFolder(folder);
    if (result == 0) {
        // The renames over files become durable now, and the data they carried with them, so it is
        // saved in the file before the list is cleared. They are taken in order, so the latest
        // rename of a file wins.
        for (const NameChange& change : disk_.unsynced) {
            if (!change.replaced || !disk_.files.contains(change.file)) continue;
            File& file = disk_.files.at(change.file);
            file.carried = change.carried;
            file.carriedAt = change.at;
        }
        // A file can have a durable name from here on while its own data was never synced; after a
        // cut it may then be empty.
        disk_.syncedNames = disk_.names;
        disk_.unsynced.clear();
    }
    return result;
}

std::vector<CrashState> PowerCuts::states(DiskModel model) const {
    const std::scoped_lock lock(mutex_);
    // Keyed by the files' contents, so a state that several moments lead to is returned once.
    std::map<std::map<std::string, std::string>, CrashState> found;
    for (const Moment& moment : moments_) {
        addStates(moment, model, found);
    }
    // `beforeCall` stores only what precedes a call, so the moment after the last one is built
    // here from the current model.
    addStates({disk_, othersNow(), calls(), log_.empty() ? "" : log_.back(), kAnyFile}, model, found);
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
    // An empty name means that the path is not modelled: it lies outside the folder or in a
    // subfolder, or its name begins with a kept one, as "save.tmp" does with "save".
    return full.parent_path() == folder_ && !standing ? name : "";
}

void PowerCuts::follow(const std::string& name) {
    // The disk is read only the first time a name comes up; from then on the model keeps track of
    // it.
    if (!followed_.insert(name).second) return;
    const std::optional<std::string> contents = engine::readFile(folder_ / name);
    if (!contents) return;
    // What a file held before its first recorded call counts as synced, its name included.
    disk_.files[nextFile_] = {.data = *contents, .synced = *contents};
    disk_.names[name] = disk_.syncedNames[name] = nextFile_++;
}

void PowerCuts::beforeCall(std::string call, int syncing) {
    // Taken before the new call enters the log, so the moment carries the count and the text of
    // the last call before it.
    moments_.push_back({disk_, othersNow(), calls(), log_.empty() ? "" : log_.back(), syncing});
    log_.push_back(std::move(call));
}

std::map<std::string, std::string> PowerCuts::othersNow() const {
    std::map<std::string, std::string> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        // Followed files get their contents from the model, and a followed file that is gone must
        // not come back through this list. Subfolders are left out.
        if (followed_.contains(name) || !entry.is_regular_file()) continue;
        if (auto contents = engine::readFile(entry.path())) others.emplace(name, std::move(*contents));
    }
    return others;
}

void PowerCuts::addStates(const Moment& moment, DiskModel model,
                          std::map<std::map<std::string, std::string>, CrashState>& found) const {
    const Disk& disk = moment.disk;
    const std::vector<NameChange>& changes = disk.unsynced;
    const std::size_t count = changes.size();
    // Ext4Ordered loses name changes only from the end of their order; the other models may lose
    // an arbitrary selection.
    const bool combined = model != DiskModel::Ext4Ordered;
    // The combinations double with each change, 10 of them making 1024, so too many raise an error
    // that lists the changes instead of passing with a part untried.
    if (combined && count > kMostCombined) {
        std::string names;
        for (const NameChange& change : changes) {
            names += fmt::format("\n  call {}: {} -> {}", change.at, change.from.empty() ? "(made)" : change.from,
                                 change.to.empty() ? "(removed)" : change.to);
        }
        throw engine::Error(
            fmt::format("PowerCuts: a cut after {} calls (the last \"{}\") leaves {} name changes "
                        "unsynced, and only {} can be tried in every combination; none of its {} "
                        "combinations was tried. Unsynced:{}",
                        moment.calls, moment.lastCall, count, kMostCombined, std::size_t{1} << count, names));
    }
    const auto add = [&found](CrashState state) {
        // The moments come in order: the latest that leads to a state holds it to the most.
        std::map<std::string, std::string> files = state.files;
        found.insert_or_assign(std::move(files), std::move(state));
    };
    // Plays the kept changes over the synced names, gives each name that results its surviving
    // data, and adds that state. With `torn` it also adds states in which one file's data landed
    // in part.
    const auto keep = [&](const std::vector<bool>& kept, bool torn) {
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
            // The source is missing when the change that made it was lost. If a draft's creation
            // is lost and its rename over a save is kept, the rename moves nothing and the save
            // stays as it was.
            if (moved == names.end()) continue;
            const int file = moved->second;
            names.erase(moved);
            if (change.to.empty()) continue;
            names[change.to] = file;
            // A later kept rename of the same file takes the place of an earlier one, so the
            // newest carrier remains.
            if (change.replaced && model == DiskModel::Ext4Ordered) carriers[file] = &change;
        }
        CrashState state{.calls = moment.calls, .lastCall = moment.lastCall, .files = moment.others};
        for (const auto& [name, number] : names) {
            const File& file = disk.files.at(number);
            // The newest of what was synced and what renames over files carried.
            const std::string* data = &file.synced;
            // The call numbers decide which data is newest. With a data sync at call 5 and a
            // rename over a file at call 9, Ext4Ordered gives the data of call 9 if the rename was
            // kept, and that of call 5 if it was lost.
            std::size_t at = file.syncedAt;
            if (model == DiskModel::Ext4Ordered && file.carriedAt > at) {
                data = &file.carried;
                at = file.carriedAt;
            }
            if (const auto carrier = carriers.find(number); carrier != carriers.end() && carrier->second->at > at)
                data = &carrier->second->carried;
            state.files[name] = *data;
        }
        if (torn) {
            for (const auto& [name, number] : names) {
                // During a data sync only the file being synced can be torn; after the last call
                // each file is tried in turn.
                if (moment.syncing != kAnyFile && moment.syncing != number) continue;
                const File& file = disk.files.at(number);
                for (std::string& data : model == DiskModel::TornWrites ? tornData(file) : lostSectorData(file)) {
                    // Each variant alters one file and leaves the others at their surviving data.
                    CrashState tornState = state;
                    tornState.files[name] = std::move(data);
                    add(std::move(tornState));
                }
            }
        }
        add(std::move(state));
    };
    // Kept in order, up to any one of them: under every model.
    for (std::size_t prefix = 0; prefix <= count; ++prefix) {
        std::vector<bool> kept(count, false);
        // With changes A, B and C the rounds keep nothing, A, then A and B, then all three.
        std::fill_n(kept.begin(), prefix, true);
        keep(kept, model == DiskModel::TornWrites || model == DiskModel::LostSectors);
    }
    if (!combined) return;
    // In any combination.
    for (std::size_t mask = 0; mask < (std::size_t{1} << count); ++mask) {
        std::vector<bool> kept(count);
        for (std::size_t bit = 0; bit < count; ++bit) {
            // Bit i of the mask decides change i: with three changes, mask 5 keeps the first and
            // the third. Prefixes come up again here, and `found` merges the repeats.
            kept[bit] = ((mask >> bit) & 1U) != 0;
        }
        keep(kept, false);
    }
}

// Builds the contents that a file may have when some of its changed pages reached the disk and
// others did not. It tries each leading run of changed pages, whole and with the last page half
// written, then each page missing alone and each page landed alone.
std::vector<std::string> PowerCuts::tornData(const File& file) {
    const std::string& synced = file.synced;
    const std::string& told = file.data;
    const std::size_t length = std::max(synced.size(), told.size());
    const auto page = [](const std::string& data, std::size_t index) {
        const std::size_t start = index * kPageSize;
        // A page past the end is empty, so where one version is longer, its extra pages count as
        // changed.
        return start >= data.size() ? std::string() : data.substr(start, kPageSize);
    };
    std::vector<std::size_t> dirty;
    for (std::size_t index = 0; index * kPageSize < length; ++index) {
        if (page(synced, index) != page(told, index)) dirty.push_back(index);
    }
    // The synced data with the `landed` pages of what the file was told, the last of them only up to `upTo` bytes
    // into it. A page beyond the synced end that did not land reads as zeros.
    const auto compose = [&](const std::vector<std::size_t>& landed, std::size_t upTo = kPageSize) {
        // Returned as it is, because a file that shrank would otherwise keep the tail of its
        // synced data.
        if (landed.size() == dirty.size() && upTo == kPageSize) return told;
        std::string data = synced;
        for (std::size_t position = 0; position < landed.size(); ++position) {
            const std::size_t start = landed[position] * kPageSize;
            std::string bytes = page(told, landed[position]);
            // Only the last landed page is cut short; those before it are whole.
            if (position + 1 == landed.size()) bytes.resize(std::min(bytes.size(), upTo));
            if (data.size() < start + bytes.size()) data.resize(start + bytes.size(), '\0');
            data.replace(start, bytes.size(), bytes);
        }
        return data;
    };
    std::vector<std::string> torn;
    // Three changed pages give two results for each run, 6 in all, and the loop further down adds
    // 6 more.
    for (std::size_t landed = 1; landed <= dirty.size(); ++landed) {
        const std::vector<std::size_t> prefix(dirty.begin(), dirty.begin() + static_cast<std::ptrdiff_t>(landed));
        torn.push_back(compose(prefix));
        torn.push_back(compose(prefix, kPageSize / 2));
    }
    // With a single changed page, leaving it out gives the synced data, and landing it alone
    // repeats the run above.
    if (dirty.size() < 2) return torn;
    for (std::size_t left = 0; left < dirty.size(); ++left) {
        std::vector<std::size_t> others = dirty;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(left));
        torn.push_back(compose(others));
        torn.push_back(compose({dirty[left]}));
    }
    return torn;
}

// Each result is the written data with one changed sector put back to what was synced.
std::vector<std::string> PowerCuts::lostSectorData(const File& file) {
    const std::string& synced = file.synced;
    const std::string& told = file.data;
    std::vector<std::string> lost;
    for (std::size_t start = 0; start < told.size(); start += kSectorSize) {
        const std::size_t size = std::min(kSectorSize, told.size() - start);
        const std::string before = start >= synced.size() ? std::string() : synced.substr(start, size);
        // A sector that reads the same in both versions would only repeat the written data.
        if (before == told.substr(start, size)) continue;
        std::string data = told;
        // Synced data that ends inside the sector is filled up with zeros, so the length stays
        // that of the written data. With sectors of 512 bytes, 700 synced and 1024 written, the
        // second sector becomes 188 old bytes and 324 zeros.
        data.replace(start, size, before + std::string(size - before.size(), '\0'));
        lost.push_back(std::move(data));
    }
    return lost;
}

}  // namespace support
