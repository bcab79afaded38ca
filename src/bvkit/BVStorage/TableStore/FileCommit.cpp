#include "bvkit/BVStorage/TableStore/FileCommit.hpp"

#include <cerrno>
#include <functional>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVStorage/TableStore/BVTableToFile.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/FileMoves.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Directory;
using engine::Json;

constexpr std::string_view kJournalModule = "module";
constexpr std::string_view kJournalRecords = "records";

/// The first name in the journal that would lead out of its folder, if any.
std::optional<std::string> nameOutside(const Json& journal) {
    for (const Json& name : journal.value(kJournalRecords, Json::array())) {
        if (name.is_string() &&
            (name.get_ref<const std::string&>().empty() || !engine::staysInside(name.get<std::string>())))
            return name.get<std::string>();
    }
    return std::nullopt;
}

/// The steps that a commit and the completion of a journal share, on whichever thread they run.
class JournalSteps {
public:
    JournalSteps(const engine::Files& files, BVTableToFile& records, BVTableToFile::Report report)
        : files_(files), records_(records), report_(std::move(report)) {}

    /// Moves in the files that a journal names, and records their backend. Gives whether the metadata names them all;
    /// until then the journal stays.
    bool complete(Directory directory, const Json& journal, const NameBackend& name);
    /// Makes what has been moved in the directory durable, as the order of a commit asks; reports a failure.
    bool syncNames(Directory directory);
    /// Moves the journal aside as the newest of its kept copies, and reports `why`. Gives whether it is out of the way.
    bool keepAside(const fs::path& file, std::string_view why);

private:
    /// Moves a staged file aside as the newest kept copy of its record, reported. Gives whether it is out of the way.
    bool keepStagedAside(std::string_view filename, Directory directory);

    const engine::Files& files_;
    BVTableToFile& records_;
    BVTableToFile::Report report_;
};

bool JournalSteps::complete(Directory directory, const Json& journal, const NameBackend& name) {
    const std::string module = engine::textAt(journal, kJournalModule).value_or(std::string(kTableToFilePath));
    // No file moves in before the journal that names it is sure to be found.
    if (!syncNames(directory)) return false;
    std::vector<std::string> placed;
    bool complete = true;
    for (const Json& entry : journal.value(kJournalRecords, Json::array())) {
        if (!entry.is_string()) continue;
        const std::string& filename = entry.get_ref<const std::string&>();
        if (!records_.isStaged(filename, directory)) {
            placed.push_back(filename);
            continue;
        }
        const fs::path staged = files_.path(filename + std::string(kNewSuffix), directory);
        const engine::FileContents contents = engine::readRegularFile(staged, engine::kLargestReadFile, files_.calls());
        if (contents.problem == engine::FileContents::Problem::Unreadable) {
            // It may yet hold the record: it is not taken for one that does not decode.
            report_(fmt::format("BVTableToDisk: '{}' cannot be read: {}", staged.filename().string(),
                                std::generic_category().message(contents.cause)));
            complete = false;
        } else if (!contents.text || !decodeRecord(*contents.text)) {
            // Damaged, or cut short by a power cut: the record keeps what it holds.
            complete = keepStagedAside(filename, directory) && complete;
        } else if (records_.place(filename, directory)) {
            placed.push_back(filename);
        } else {
            complete = false;
        }
    }
    // The data goes first: metadata that names a backend without the newest record would hide that record. Until
    // every file is in its place and the metadata names it there, the journal stays, to be completed again.
    if (!syncNames(directory) || !name(module, placed) || !complete) return false;
    // Found again beside the files of the next commit, the journal would move them in before they are all written.
    const fs::path file = files_.path(kJournalName, directory);
    if (const std::error_code error = engine::removeFile(files_.calls(), file);
        error && error != std::errc::no_such_file_or_directory) {
        report_(fmt::format("BVTableToDisk: '{}' could not be removed: {}", file.filename().string(), error.message()));
        return false;
    }
    return syncNames(directory);
}

bool JournalSteps::syncNames(Directory directory) {
    try {
        files_.syncNames(directory);
        return true;
    } catch (const engine::Error& error) {
        report_(fmt::format("BVTableToDisk: the names of the files cannot be made durable: {}", error.what()));
        return false;
    }
}

bool JournalSteps::keepAside(const fs::path& file, std::string_view why) {
    const std::error_code error = engine::keepAsNewestCopy(files_.calls(), file, file);
    report_(fmt::format("BVTableToDisk: '{}' {}; {}", file.filename().string(), why,
                        error ? "it could not be moved aside" : "it was moved aside"));
    if (!error) records_.tellSetAside();
    return !error;
}

bool JournalSteps::keepStagedAside(std::string_view filename, Directory directory) {
    const fs::path place = files_.path(filename, directory);
    const fs::path staged = files_.path(std::string(filename).append(kNewSuffix), directory);
    const auto reportThat = [&](std::string_view what) {
        report_(fmt::format("BVTableToDisk: '{}' is not the record that '{}' names; {}", staged.filename().string(),
                            kJournalName, what));
    };
    if (!engine::keepAsNewestCopy(files_.calls(), staged, place)) {
        reportThat("it was moved aside");
        records_.tellSetAside();
        return true;
    }
    // It holds nothing of the record; staying, it would keep every later save of the folder from going on.
    const std::error_code error = engine::removeFile(files_.calls(), staged);
    reportThat(error ? "it could neither be moved aside nor removed" : "it could not be moved aside and was removed");
    return !error;
}

}  // namespace

// Each file is written beside its place first, and its place cleared. Once the journal that names them all is in
// place, they are moved in even if the game is killed on the way: at the next launch. Until then nothing has changed,
// so a step of which one file cannot be written, or placed, is stored none of. A commit that throws is ended by its
// caller, as one that stored none of its records and may have left its journal.
CommitOutcome runFileCommit(const CommitJob& job) {
    CommitOutcome outcome;
    const BVTableToFile::Report report = [&outcome](std::string hit) {
        outcome.failures.push_back({.hit = std::move(hit)});
    };
    for (const auto& record : job.records) {
        outcome.failed.push_back(record.first);
    }
    BVTableToFile records(*job.files, report);
    JournalSteps steps(*job.files, records, report);
    for (const auto& [key, text] : job.records) {
        if (!records.stageText(text, key.first, key.second) || !records.clearPlace(key.first, key.second))
            return outcome;
    }
    for (const auto& [directory, metadata] : job.metadata) {
        Json journal = {{kJournalModule, job.modulePath}, {kJournalRecords, Json::array()}};
        for (const auto& record : job.records) {
            if (record.first.second == directory) journal[kJournalRecords].push_back(record.first.first);
        }
        const NameBackend inMetadata = [&](const std::string& module, const std::vector<std::string>& placed) {
            std::optional<CommitFailure> failure = runMetadataCommit(metadata, module, placed, job.sync);
            if (failure) outcome.failures.push_back(std::move(*failure));
            return !failure;
        };
        // A journal that is found names files that are all beside their places.
        if (records.stage(journal, kJournalName, directory) && steps.syncNames(directory) &&
            records.place(kJournalName, directory) && steps.complete(directory, journal, inMetadata))
            continue;
        // Nothing newer is stored beside what the journal names before it is complete.
        outcome.unfinished.insert(directory);
        return outcome;
    }
    outcome.failed.clear();
    return outcome;
}

bool completeJournal(const engine::Files& files, Directory directory, const NameBackend& name,
                     const BVTableToFile::Report& report, const std::function<void()>& settingAside) {
    BVTableToFile records(files, report);
    records.whenSettingAside(settingAside);
    JournalSteps steps(files, records, report);
    const fs::path file = files.path(kJournalName, directory);
    const engine::FileKind kind = engine::kindOf(files.calls(), file);
    if (kind == engine::FileKind::Missing) return true;
    if (kind == engine::FileKind::Unknown) {
        // It may be there.
        report(fmt::format("BVTableToDisk: '{}' cannot be looked for: {}", file.filename().string(),
                           std::generic_category().message(errno)));
        return false;
    }
    std::optional<Json> journal;
    try {
        journal = records.fetch(kJournalName, directory);
    } catch (const StoreUnreachable&) {
        // Damage like any other: the records that it names keep what they held before. Until it is out of the way it
        // may yet be read, and complete.
        return steps.keepAside(file, "cannot be read");
    }
    const std::optional<std::string> outside = journal && journal->is_object() ? nameOutside(*journal) : std::nullopt;
    // Nothing outside the folder is ever read or moved for it. Still in place, it would be replaced by the next
    // commit's journal before anyone could look at it.
    if (outside) return steps.keepAside(file, fmt::format("names '{}', which is not in its folder", *outside));
    if (journal && journal->is_object()) return steps.complete(directory, *journal, name);
    // It names no record, so the records around it are as they stand, and the next commit's journal replaces it.
    if (const std::error_code error = engine::removeFile(files.calls(), file);
        error && error != std::errc::no_such_file_or_directory)
        report(fmt::format("BVTableToDisk: '{}' names no records and could not be removed: {}",
                           file.filename().string(), error.message()));
    return true;
}

}  // namespace bvkit
