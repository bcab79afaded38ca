#include "bvkit/BVStorage/BVTableToDisk.hpp"

#include <algorithm>
#include <filesystem>
#include <future>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bvkit/BVCore/BVCore.hpp"
#include "bvkit/BVStorage/BVTableToDB.hpp"
#include "bvkit/BVStorage/BVTableToDiskCommon.hpp"
#include "bvkit/BVStorage/BVTableToFile.hpp"
#include "bvkit/BVStorage/RecordShape.hpp"
#include "bvkit/BVStorage/TableCommit.hpp"
#include "bvkit/ExternalLibraries/Sqlite.hpp"
#include "engine/core/Background.hpp"
#include "engine/core/Error.hpp"

namespace bvkit {
namespace {

namespace fs = std::filesystem;
using engine::Directory;

/// Names the files of the file backend that a commit is moving into place.
constexpr std::string_view kJournalName = "BVTableToDiskJournal.json";
constexpr std::string_view kJournalModule = "module";
constexpr std::string_view kJournalRecords = "records";
/// The largest database that is read whole before a commit, on the frame's thread: far more than a game's saves.
constexpr std::size_t kLargestSnapshot = std::size_t{4} << 20;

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

using Key = BVTableToDisk::RecordKey;
using Records = std::vector<std::pair<Key, Json>>;

const Json* findIn(const Records& records, const Key& key) {
    const auto found = std::ranges::find(records, key, &Records::value_type::first);
    return found == records.end() ? nullptr : &found->second;
}

/// A record that is written again keeps its place.
void put(Records& records, const Key& key, Json data) {
    const auto found = std::ranges::find(records, key, &Records::value_type::first);
    if (found == records.end()) {
        records.emplace_back(key, std::move(data));
    } else {
        found->second = std::move(data);
    }
}

std::set<Directory> directoriesOf(const Records& records) {
    std::set<Directory> directories;
    for (const auto& record : records) {
        directories.insert(record.first.second);
    }
    return directories;
}

TableCommit::Store storeOf(const BVTableToDiskCommon& database, Directory directory) {
    return {.path = database.path(directory), .schema = database.schema(), .table = database.tableName()};
}

/// Whether the database at `file` has a table of that name; false for one that cannot be read.
bool holdsTable(const fs::path& file, const std::string& table) {
    std::error_code absent;
    if (!fs::is_regular_file(fs::symlink_status(file, absent))) return false;
    try {
        SqliteConnection database(file);
        return database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table})
            .next()
            .has_value();
    } catch (const SqliteError&) {
        return false;
    }
}

std::vector<std::string> hitsOf(const std::vector<TableCommitFailure>& failures) {
    std::vector<std::string> hits;
    for (const TableCommitFailure& failure : failures) {
        hits.push_back(failure.hit);
    }
    return hits;
}

}  // namespace

/// What the databases of a directory held when a commit into them was about to begin, with the count of the store's
/// other changes to them then. What the commits store since is known to the session; a record that it has not read
/// yet is read from here while a commit holds the databases.
struct BVTableToDisk::Snapshot {
    /// Nothing when a database could not be read as it stood.
    std::optional<RowTexts> data, metadata;
    std::uint64_t changes = 0;
};

struct BVTableToDisk::Unsaved {
    /// Written since the last commit began, in the order of their first writing.
    Records pending;
    /// What the running commit stores, until it has finished.
    Records committing;
    /// Their texts, as the commit stores them.
    std::vector<std::pair<Key, std::string>> committingTexts;
    std::future<std::vector<TableCommitFailure>> running;
    /// Those waiting for `pending`, for `committing`, and for nothing more: called at the end of the step. A step's
    /// end waits for the running commit while anybody waits for it.
    std::vector<engine::Callback> pendingThen, committingThen, storedThen;
    /// For each directory that a commit has gone to.
    std::map<Directory, Snapshot> before;
    /// The directories whose journal has been looked for.
    std::set<Directory> recovered;
    /// After a failure the records wait for the next write, or for the application to leave, so that a disk that
    /// stays full is not tried in every step. A write made while the failing commit ran is not waited for.
    bool waitForWrite = false;
    /// The error hits of the last commit, if it failed: a repair that fails again the same way is not tried in every
    /// step either.
    std::vector<std::string> lastFailure;
};

BVTableToDisk::BVTableToDisk(BVCore& core, BVTableToDiskConfig config)
    : core_(core),
      primary_(config.primary.value_or(std::string(core.platform.simulator ? kTableToFilePath : kTableToDBPath))),
      fallbacks_(std::move(config.fallback)),
      database_(std::make_unique<BVTableToDB>(core)),
      files_(std::make_unique<BVTableToFile>(core)),
      metadata_(std::make_unique<BVTableToDiskCommon>(core, metadataSchema())),
      unsaved_(std::make_unique<Unsaved>()) {
    engine::require(backend(primary_) != nullptr, "BVTableToDisk: invalid primary module");
    std::erase_if(fallbacks_, [this](const std::string& path) { return !backend(path); });
    // Reads go on beside a running commit, but a database is not replaced under it.
    const auto awaitCommit = [this] {
        if (unsaved_->running.valid()) unsaved_->running.wait();
    };
    database_->database().beforeReplacing(awaitCommit);
    metadata_->beforeReplacing(awaitCommit);
    stepEnd_ = core.runtime.loop().subscribe<engine::StepEndEvent>(
        [this](const engine::StepEndEvent& end) { settle(end.leaving); });
}

BVTableToDisk::~BVTableToDisk() {
    // Those waiting may be gone already; what they wait for is found unfinished at the next launch.
    unsaved_->pendingThen.clear();
    unsaved_->committingThen.clear();
    unsaved_->storedThen.clear();
    core_.runtime.loop().protect([this] { commit(); });
}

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
    // The copy goes straight to the disk, which the running commit may hold.
    finishCommit(true);
    if (directory != Directory::Resources)
        backend(found->second.backend)->keep(filename, directory, found->second.text);
    asRead_.erase(found);
}

void BVTableToDisk::write(const Json& data, std::string_view filename, Directory directory) {
    requireWritable(directory);
    RecordKey key{std::string(filename), directory};
    if (wouldBuryUnreadRecord(key)) return;
    TableBackend& through = *backend(primary_);
    if (&through != database_.get() && &through != files_.get()) {
        writeNow(key, data, through);
        return;
    }
    engine::require(data.is_structured(), fmt::format("ERROR : {} : write - table to write is nil!",
                                                      &through == database_.get() ? "BVTableToDB" : "BVTableToFile"));
    put(unsaved_->pending, key, data);
    unsaved_->waitForWrite = false;
}

void BVTableToDisk::commit() {
    settle(true);
}

void BVTableToDisk::whenStored(engine::Callback then) {
    Unsaved& unsaved = *unsaved_;
    if (!unsaved.pending.empty()) {
        unsaved.pendingThen.push_back(std::move(then));
    } else if (unsaved.running.valid()) {
        unsaved.committingThen.push_back(std::move(then));
    } else {
        unsaved.storedThen.push_back(std::move(then));
    }
}

void BVTableToDisk::settle(bool leaving) {
    // Whoever waits is called back at a step's end that does not hang on the disk's timing: also those whose writes
    // would otherwise queue behind a commit that nobody waits for.
    finishCommit(leaving || !unsaved_->committingThen.empty() || !unsaved_->pendingThen.empty());
    startCommit(leaving);
    // A database that was damaged and has been rebuilt is tried once more.
    if (leaving && finishCommit(true)) {
        startCommit(true);
        finishCommit(true);
    }
    announceStored();
}

void BVTableToDisk::announceStored() {
    const std::vector<engine::Callback> waiting = std::exchange(unsaved_->storedThen, {});
    for (const engine::Callback& then : waiting) {
        core_.runtime.loop().protect(then);
    }
}

void BVTableToDisk::startCommit(bool leaving) {
    Unsaved& unsaved = *unsaved_;
    if (unsaved.running.valid() || unsaved.pending.empty() || (unsaved.waitForWrite && !leaving)) return;
    Records records = std::exchange(unsaved.pending, {});
    std::vector<engine::Callback> waiting = std::exchange(unsaved.pendingThen, {});
    if (primary_ == kTableToFilePath) {
        // Until every record is in place, those waiting wait on.
        auto& then = writeFiles(records) ? unsaved.storedThen : unsaved.pendingThen;
        then.insert(then.end(), std::make_move_iterator(waiting.begin()), std::make_move_iterator(waiting.end()));
        return;
    }
    unsaved.committingThen = std::move(waiting);
    std::vector<TableCommit> commits;
    for (const Directory directory : directoriesOf(records)) {
        recover(directory);
        database_->database().moveAsideIfNoFile(directory);
        metadata_->moveAsideIfNoFile(directory);
        takeSnapshot(directory);
        TableCommit& commit = commits.emplace_back(TableCommit{.data = storeOf(database_->database(), directory),
                                                               .metadata = storeOf(*metadata_, directory),
                                                               .modulePath = primary_});
        for (const auto& [key, data] : records) {
            if (key.second != directory) continue;
            commit.rows.emplace_back(key.first, engine::toJsonText(data));
            unsaved.committingTexts.emplace_back(key, commit.rows.back().second);
        }
    }
    unsaved.committing = std::move(records);
    // Without a thread to be had, it runs on this one at its end.
    unsaved.running = core_.runtime.background().start<std::vector<TableCommitFailure>>([commits = std::move(commits)] {
        std::vector<TableCommitFailure> failures;
        for (const TableCommit& commit : commits) {
            if (auto failure = runTableCommit(commit)) failures.push_back(std::move(*failure));
        }
        return failures;
    });
}

bool BVTableToDisk::finishCommit(bool wait) {
    Unsaved& unsaved = *unsaved_;
    if (!unsaved.running.valid()) return false;
    if (!wait && !engine::isReady(unsaved.running)) return false;
    const std::vector<TableCommitFailure> failures = unsaved.running.get();
    Records records = std::exchange(unsaved.committing, {});
    const std::vector<std::pair<Key, std::string>> texts = std::exchange(unsaved.committingTexts, {});
    std::vector<engine::Callback> waiting = std::exchange(unsaved.committingThen, {});
    std::vector<std::string> hits = hitsOf(failures);
    const bool failedAlike = !hits.empty() && hits == unsaved.lastFailure;
    unsaved.lastFailure = std::move(hits);
    if (failures.empty()) {
        for (const auto& [key, text] : texts) {
            known_[key] = Found{.backend = primary_, .text = text};
            // The commit may have kept the row that it replaced as a copy.
            const auto before = unsaved.before.find(key.second);
            if (before == unsaved.before.end() || !before->second.data) continue;
            for (int generation = 1; generation <= kKeptCopies; ++generation) {
                before->second.data->insert_or_assign(keptCopyName(key.first, generation), std::nullopt);
            }
        }
        unsaved.storedThen.insert(unsaved.storedThen.end(), std::make_move_iterator(waiting.begin()),
                                  std::make_move_iterator(waiting.end()));
        return false;
    }
    unsaved.pendingThen.insert(unsaved.pendingThen.begin(), std::make_move_iterator(waiting.begin()),
                               std::make_move_iterator(waiting.end()));
    bool repaired = false;
    for (const TableCommitFailure& failure : failures) {
        core_.errors.sendErrorHit(failure.hit);
        repaired = repaired || failure.damaged;
    }
    if (repaired) {
        for (const Directory directory : directoriesOf(records)) {
            repaired = database_->database().repairIfDamaged(directory) && repaired;
            repaired = metadata_->repairIfDamaged(directory) && repaired;
        }
    }
    repaired = repaired && !failedAlike;
    keepForLater(std::move(records), !repaired);
    return repaired;
}

void BVTableToDisk::keepForLater(Records records, bool waitForWrite) {
    // A write made meanwhile is not held back: a kill before the next write would lose it.
    const bool writtenSince = !unsaved_->pending.empty();
    // What was written since is newer.
    for (auto& [key, data] : unsaved_->pending) {
        put(records, key, std::move(data));
    }
    unsaved_->pending = std::move(records);
    unsaved_->waitForWrite = waitForWrite && !writtenSince;
}

// Each file is written beside its place first. Once the journal that names them all is in place, they are moved in even
// if the game is killed on the way: at the next launch.
bool BVTableToDisk::writeFiles(const Records& records) {
    Records failed;
    for (const Directory directory : directoriesOf(records)) {
        recover(directory);
        Records staged;
        for (const auto& [key, data] : records) {
            if (key.second != directory) continue;
            (files_->stage(data, key.first, directory) ? staged : failed).emplace_back(key, data);
        }
        if (staged.empty()) continue;
        Json journal = {{kJournalModule, primary_}, {kJournalRecords, Json::array()}};
        for (const auto& record : staged) {
            journal[kJournalRecords].push_back(record.first.first);
        }
        if (files_->write(journal, kJournalName, directory)) {
            completeJournal(directory, journal);
        } else {
            failed.insert(failed.end(), staged.begin(), staged.end());
        }
    }
    if (failed.empty()) return true;
    keepForLater(std::move(failed), true);
    return false;
}

void BVTableToDisk::completeJournal(Directory directory, const Json& journal) {
    const std::string module = engine::textAt(journal, kJournalModule).value_or(std::string(kTableToFilePath));
    std::vector<std::string> placed;
    for (const Json& name : journal.value(kJournalRecords, Json::array())) {
        if (!name.is_string()) continue;
        const std::string& filename = name.get_ref<const std::string&>();
        if (!files_->isStaged(filename, directory) || files_->place(filename, directory)) placed.push_back(filename);
    }
    // The data goes first: metadata that names a backend without the newest record would hide that record.
    metadata_->use(directory, [&] {
        for (const std::string& filename : placed) {
            metadata_->save(filename, module);
        }
    });
    std::error_code ignored;
    fs::remove(core_.runtime.files().path(kJournalName, directory), ignored);
}

void BVTableToDisk::recover(Directory directory) {
    if (directory == Directory::Resources || !unsaved_->recovered.insert(directory).second) return;
    putBackSwappedDatabases(directory);
    if (!core_.runtime.files().exists(kJournalName, directory)) return;
    const std::optional<Json> journal = files_->fetch(kJournalName, directory);
    if (journal && journal->is_object()) {
        completeJournal(directory, *journal);
    } else {
        std::error_code ignored;
        fs::remove(core_.runtime.files().path(kJournalName, directory), ignored);
    }
}

// Each database holds the table of the other when they have been swapped: read as they are, the game would start
// afresh.
void BVTableToDisk::putBackSwappedDatabases(Directory directory) {
    BVTableToDiskCommon& data = database_->database();
    data.moveAsideIfNoFile(directory);
    metadata_->moveAsideIfNoFile(directory);
    const fs::path dataFile = data.path(directory);
    const fs::path metadataFile = metadata_->path(directory);
    if (holdsTable(dataFile, data.tableName()) || !holdsTable(dataFile, metadata_->tableName()) ||
        !holdsTable(metadataFile, data.tableName()))
        return;
    const fs::path aside = fs::path(dataFile).concat(kNewSuffix);
    std::error_code error;
    if (makeWay(aside)) {
        fs::rename(dataFile, aside, error);
        if (!error) fs::rename(metadataFile, dataFile, error);
        if (!error) fs::rename(aside, metadataFile, error);
    }
    core_.errors.sendErrorHit(fmt::format("BVTableToDisk: '{}' and '{}' hold each other's tables; {}",
                                          dataFile.string(), metadataFile.string(),
                                          error ? "they could not be swapped back" : "they were swapped back"));
}

void BVTableToDisk::writeNow(const RecordKey& key, const Json& data, TableBackend& through) {
    // The data goes first: metadata that names a backend without the newest record would hide that record.
    if (!through.write(data, key.first, key.second)) return;
    metadata_->use(key.second, [&] { metadata_->save(key.first, primary_); });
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
    const Json* unsaved = findIn(unsaved_->pending, key);
    if (!unsaved) unsaved = findIn(unsaved_->committing, key);
    if (unsaved) {
        // A reader that finds it damaged keeps a copy of what it read.
        if (key.second != Directory::Resources) asRead_[key] = {primary_, engine::toJsonText(*unsaved)};
        return *unsaved;
    }
    // A commit holds its databases for as long as it syncs them. What this session has read or stored already, and
    // what the databases held before, is answered without waiting for it: the disk still holds that as it was then.
    const Snapshot* before = nullptr;
    bool untouched = false;
    if (unsaved_->running.valid() && !engine::isReady(unsaved_->running)) {
        if (const auto known = known_.find(key); known != known_.end()) return recall(key, known->second);
        // Nor does it hold the databases of another directory.
        untouched = std::ranges::none_of(unsaved_->committing,
                                         [&key](const auto& record) { return record.first.second == key.second; });
        if (!untouched) before = snapshotTelling(key);
    }
    // Otherwise the disk is read as the running commit leaves it.
    if (!before && !untouched) finishCommit(true);
    std::optional<Json> record = lookUp(key, before);
    if (key.second == Directory::Resources || unread_.contains(key)) return record;
    if (const auto found = asRead_.find(key); record && found != asRead_.end()) {
        known_[key] = found->second;
    } else if (!record) {
        known_[key] = std::nullopt;
    }
    return record;
}

std::optional<Json> BVTableToDisk::recall(const RecordKey& key, const std::optional<Found>& known) {
    if (!known) return std::nullopt;
    asRead_[key] = *known;
    return decodeRecord(known->text);
}

std::optional<Json> BVTableToDisk::lookUp(const RecordKey& key, const Snapshot* before) {
    recover(key.second);
    const auto& [filename, directory] = key;
    unread_.erase(key);
    asRead_.erase(key);
    const auto rowText = [&filename](const std::optional<RowTexts>& rows) {
        const auto found = rows->find(filename);
        return found == rows->end() ? std::nullopt : found->second;
    };
    const std::optional<std::string> writer = before ? rowText(before->metadata) : lastWriter(key);
    const std::vector<std::string> paths = placesToLook(writer, directory);
    for (const std::string& path : paths) {
        std::optional<Json> record;
        try {
            if (before && path == kTableToDBPath) {
                const std::optional<std::string> text = rowText(before->data);
                if (text) record = decodeRecord(*text);
            } else {
                record = backend(path)->fetch(filename, directory);
            }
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

const BVTableToDisk::Snapshot* BVTableToDisk::snapshotTelling(const RecordKey& key) {
    const auto found = unsaved_->before.find(key.second);
    if (found == unsaved_->before.end()) return nullptr;
    const Snapshot& before = found->second;
    if (!before.data || !before.metadata || before.changes != changesOfDatabases()) return nullptr;
    // What is uncertain, or would be reported and kept as a copy, waits for the disk.
    const auto row = [&key](const RowTexts& rows) { return rows.find(key.first); };
    const auto data = row(*before.data);
    const auto metadata = row(*before.metadata);
    if (data != before.data->end() && (!data->second || !decodeRecord(*data->second))) return nullptr;
    if (metadata != before.metadata->end() && !metadata->second) return nullptr;
    const std::optional<std::string> writer = metadata == before.metadata->end() ? std::nullopt : metadata->second;
    // Other backends may keep their records anywhere.
    const auto ownBackend = [](const std::string& path) { return path == kTableToDBPath || path == kTableToFilePath; };
    if (writer && !ownBackend(*writer)) return nullptr;
    if (!std::ranges::all_of(placesToLook(writer, key.second), ownBackend)) return nullptr;
    return &before;
}

void BVTableToDisk::takeSnapshot(Directory directory) {
    const std::uint64_t changes = changesOfDatabases();
    const auto found = unsaved_->before.find(directory);
    if (found != unsaved_->before.end() && found->second.changes == changes) return;
    unsaved_->before.insert_or_assign(directory,
                                      Snapshot{.data = database_->database().peek(directory, kLargestSnapshot),
                                               .metadata = metadata_->peek(directory, kLargestSnapshot),
                                               .changes = changes});
}

std::uint64_t BVTableToDisk::changesOfDatabases() const {
    return database_->database().changes() + metadata_->changes();
}

bool BVTableToDisk::wouldBuryUnreadRecord(const RecordKey& key) {
    const auto unread = unread_.find(key);
    if (unread == unread_.end()) return false;
    finishCommit(true);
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
