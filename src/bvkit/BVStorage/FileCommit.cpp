#include "bvkit/BVStorage/FileCommit.hpp"

#include <cerrno>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVTableToDisk.hpp"
#include "bvkit/BVStorage/BVTableToDiskCommon.hpp"
#include "bvkit/BVStorage/BVTableToFile.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Directory;
using engine::Json;

constexpr std::string_view kJournalModule = "module";
constexpr std::string_view kJournalRecords = "records";

using Key = TableWrites::Key;
using Records = TableWrites::Records;

/// The first name in the journal that would lead out of its folder, if any.
std::optional<std::string> nameOutside(const Json& journal) {
    for (const Json& name : journal.value(kJournalRecords, Json::array())) {
        if (name.is_string() &&
            (name.get_ref<const std::string&>().empty() || !engine::staysInside(name.get<std::string>())))
            return name.get<std::string>();
    }
    return std::nullopt;
}

/// Whether the file holds a record that can be placed: one that decodes.
bool holdsRecord(const fs::path& file) {
    const engine::FileContents contents = engine::readRegularFile(file);
    return contents.text && decodeRecord(*contents.text);
}

}  // namespace

std::set<Directory> directoriesOf(const Records& records) {
    std::set<Directory> directories;
    for (const auto& record : records) {
        directories.insert(record.first.second);
    }
    return directories;
}

FileCommit::FileCommit(BVCore& core, BVTableToFile& files, BVTableToDiskCommon& metadata, std::string modulePath)
    : core_(core), files_(files), metadata_(metadata), modulePath_(std::move(modulePath)) {}

// Each file is written beside its place first, and its place cleared. Once the journal that names them all is in
// place, they are moved in even if the game is killed on the way: at the next launch. Until then nothing has changed,
// so a step of which one file cannot be written, or placed, is stored none of.
std::vector<Key> FileCommit::write(const Records& records) {
    std::vector<Key> all;
    bool ready = true;
    for (const auto& [key, data] : records) {
        all.push_back(key);
        ready = ready && files_.stage(data, key.first, key.second) && files_.clearPlace(key.first, key.second);
    }
    if (!ready) return all;
    for (const Directory directory : directoriesOf(records)) {
        Json journal = {{kJournalModule, modulePath_}, {kJournalRecords, Json::array()}};
        for (const Key& key : all) {
            if (key.second == directory) journal[kJournalRecords].push_back(key.first);
        }
        // A journal that is found names files that are all beside their places.
        if (files_.stage(journal, kJournalName, directory) && syncNames(directory) &&
            files_.place(kJournalName, directory) && completeJournal(directory, journal))
            continue;
        // Nothing newer is stored beside what the journal names before it is complete.
        recovered_.erase(directory);
        return all;
    }
    return {};
}

bool FileCommit::completeJournal(Directory directory, const Json& journal) {
    const std::string module = engine::textAt(journal, kJournalModule).value_or(std::string(kTableToFilePath));
    // No file moves in before the journal that names it is sure to be found.
    if (!syncNames(directory)) return false;
    std::vector<std::string> placed;
    bool complete = true;
    for (const Json& name : journal.value(kJournalRecords, Json::array())) {
        if (!name.is_string()) continue;
        const std::string& filename = name.get_ref<const std::string&>();
        if (!files_.isStaged(filename, directory)) {
            placed.push_back(filename);
        } else if (!holdsRecord(core_.runtime.files().path(filename + std::string(kNewSuffix), directory))) {
            // Damaged, or cut short by a power cut: the record keeps what it holds.
            complete = keepStagedAside(filename, directory) && complete;
        } else if (files_.place(filename, directory)) {
            placed.push_back(filename);
        } else {
            complete = false;
        }
    }
    // The data goes first: metadata that names a backend without the newest record would hide that record. Until
    // every file is in its place and the metadata names it there, the journal stays, to be completed again.
    if (!syncNames(directory)) return false;
    const bool named = metadata_.use(directory, [&] {
        for (const std::string& filename : placed) {
            metadata_.save(filename, module);
        }
    });
    if (!named || !complete) return false;
    // Found again beside the files of the next commit, the journal would move them in before they are all written.
    const fs::path file = core_.runtime.files().path(kJournalName, directory);
    if (const std::error_code error = removeFile(core_.runtime.files().calls(), file);
        error && error != std::errc::no_such_file_or_directory) {
        core_.errors.sendErrorHit(
            fmt::format("BVTableToDisk: '{}' could not be removed: {}", file.filename().string(), error.message()));
        return false;
    }
    return syncNames(directory);
}

bool FileCommit::syncNames(Directory directory) {
    try {
        core_.runtime.files().syncNames(directory);
        return true;
    } catch (const engine::Error& error) {
        core_.errors.sendErrorHit(
            fmt::format("BVTableToDisk: the names of the files cannot be made durable: {}", error.what()));
        return false;
    }
}

bool FileCommit::recover(Directory directory) {
    const fs::path file = core_.runtime.files().path(kJournalName, directory);
    if (core_.runtime.files().exists(kJournalName, directory)) {
        std::optional<Json> journal;
        try {
            journal = files_.fetch(kJournalName, directory);
        } catch (const StoreUnreachable&) {
            // Damage like any other: the records that it names keep what they held before.
            keepAside(file, "cannot be read");
        }
        const std::optional<std::string> outside =
            journal && journal->is_object() ? nameOutside(*journal) : std::nullopt;
        if (outside) {
            // Nothing outside the folder is ever read or moved for it.
            keepAside(file, fmt::format("names '{}', which is not in its folder", *outside));
        } else if (journal && journal->is_object()) {
            if (!completeJournal(directory, *journal)) return false;
        } else {
            removeFile(core_.runtime.files().calls(), file);
        }
    }
    recovered_.insert(directory);
    return true;
}

void FileCommit::keepAside(const fs::path& file, std::string_view why) {
    engine::FileCalls& calls = core_.runtime.files().calls();
    shiftKeptCopies(calls, file);
    const std::error_code error = renameFile(calls, file, keptCopyName(file.string(), 1));
    core_.errors.sendErrorHit(fmt::format("BVTableToDisk: '{}' {}; {}", file.filename().string(), why,
                                          error ? "it could not be moved aside" : "it was moved aside"));
}

bool FileCommit::keepStagedAside(std::string_view filename, Directory directory) {
    const engine::Files& files = core_.runtime.files();
    const fs::path place = files.path(filename, directory);
    const fs::path staged = files.path(std::string(filename).append(kNewSuffix), directory);
    shiftKeptCopies(files.calls(), place);
    const std::error_code error = renameFile(files.calls(), staged, keptCopyName(place.string(), 1));
    core_.errors.sendErrorHit(fmt::format("BVTableToDisk: '{}' is not the record that '{}' names; {}",
                                          staged.filename().string(), kJournalName,
                                          error ? "it could not be moved aside" : "it was moved aside"));
    return !error;
}

void shiftKeptCopies(engine::FileCalls& calls, const std::filesystem::path& file) {
    for (int generation = kKeptCopies - 1; generation >= 1; --generation) {
        const std::string older = keptCopyName(file.string(), generation);
        std::error_code absent;
        if (std::filesystem::exists(std::filesystem::symlink_status(older, absent)))
            renameFile(calls, older, keptCopyName(file.string(), generation + 1));
    }
}

bool makeWay(engine::FileCalls& calls, const std::filesystem::path& place) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(place, error))) return true;
    const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(place, error));
    if ((folder ? calls.removeFolder(place) : calls.remove(place)) == 0) return true;
    shiftKeptCopies(calls, place);
    return !renameFile(calls, place, keptCopyName(place.string(), 1));
}

std::error_code renameFile(engine::FileCalls& calls, const std::filesystem::path& from,
                           const std::filesystem::path& to) {
    return calls.rename(from, to) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

std::error_code removeFile(engine::FileCalls& calls, const std::filesystem::path& path) {
    return calls.remove(path) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace bvkit
